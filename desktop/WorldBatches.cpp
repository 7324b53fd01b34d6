/*
 * Puts meshes on the GPU and draws lists of items with one instanced call per run of equal meshes.
 * MeshFor uploads a named mesh on first use and returns its index in meshes_; Add files an item
 * under that index with its depth from the camera; DrawItems sorts a list, packs each run into the
 * shared instance buffer and draws it. The packing order there and the attribute offsets in Upload
 * describe the same 33 floats, so they have to change together.
 */
#include "desktop/WorldPainter.h"

#include <algorithm>
#include <unordered_map>

#include "desktop/WorldPass.h"

namespace desktop {

using engine::Color;
using engine::Matrix4;
using engine::Vector3;
using namespace detail;

namespace {

// One instance: its model matrix, its normal matrix, its colour, then lit, flash and two-sided.
constexpr int kInstanceFloats = 16 + 9 + 4 + 4;

}  // namespace

// Returns the mesh's index in meshes_, which items carry as their id, so entries must keep their
// places. A streamed mesh gets its vertex array and attributes here but no vertex data and no
// index buffer.
int WorldPainter::Upload(const MeshData& data, bool underAll, bool streamed) {
    Mesh mesh;
    mesh.twoSided = data.twoSided;
    mesh.underAll = underAll;
    mesh.triangles = static_cast<int>(data.vertices.size() / 3);
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    if (!streamed) {
        // Shared corners once each, so the vertex work is done once a corner, not once a triangle.
        std::vector<MeshVertex> unique;
        std::vector<uint32_t> indices;
        std::unordered_map<std::string, uint32_t> seen;
        for (const MeshVertex& v : data.vertices) {
            // The vertex's raw bytes are the key, so corners merge only when position, normal and
            // colour match exactly. A flat quad given as two triangles has 6 vertices, stored as 4
            // with 6 indices.
            std::string key(reinterpret_cast<const char*>(&v), sizeof(MeshVertex));
            auto [it, fresh] = seen.emplace(std::move(key), static_cast<uint32_t>(unique.size()));
            if (fresh) unique.push_back(v);
            indices.push_back(it->second);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(MeshVertex)), unique.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.ibo);
        // The vertex array remembers this binding, so drawing needs only the array bound. It must
        // still be bound at this point.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        mesh.count = static_cast<GLsizei>(indices.size());
    }
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // The per-instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto istride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    struct Attr {
        GLuint location;
        GLint size;
        int offset;
    };
    // Location, float count and offset in floats. A matrix takes one location per column: 3 to 6
    // for the model, 7 to 9 for the normal matrix. The last entry ends at 29 + 4 = 33, which is
    // kInstanceFloats.
    const Attr attrs[] = {{3, 4, 0}, {4, 4, 4}, {5, 4, 8}, {6, 4, 12}, {7, 3, 16}, {8, 3, 19}, {9, 3, 22}, {10, 4, 25}, {11, 4, 29}};
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<const void*>(static_cast<size_t>(a.offset) * sizeof(float)));
        glVertexAttribDivisor(a.location, 1);
    }
    meshes_.push_back(mesh);
    return static_cast<int>(meshes_.size()) - 1;
}

// The key has to name everything build depends on: once it is known, build does not run and
// underAll is ignored.
int WorldPainter::MeshFor(const std::string& key, const std::function<MeshData()>& build, bool underAll) {
    auto it = named_.find(key);
    if (it != named_.end()) return it->second;
    int id = Upload(build(), underAll);
    named_.emplace(key, id);
    return id;
}

// Depth is the distance along the camera's forward direction, not the straight-line distance. An
// alpha below 0.999 sends the item to the see-through list, and the current targets decide which
// pair of lists is filled.
void WorldPainter::Add(int mesh, const Matrix4& model, Color color, float lit, float flash) {
    Vector3 at = PositionOf(model);
    Item item{mesh, model, color, Vector3::Dot(at - eye_, forward_), lit, flash};
    (color.a < 0.999f ? *targetSee_ : *target_).push_back(item);
}

void WorldPainter::DrawItems(std::vector<Item>& items, bool opaque) {
    if (items.empty()) return;
    if (opaque) {
        // Front to back by batches: each mesh's batch at its nearest item, the ground last.
        std::unordered_map<int, float> nearest;
        for (const Item& i : items) {
            auto [it, fresh] = nearest.emplace(i.mesh, i.depth);
            if (!fresh) it->second = std::min(it->second, i.depth);
        }
        // With mesh A at depths 3 and 20 and mesh B at 5, the order is A3, A20, B5: two draw calls
        // instead of three. The tie on mesh id keeps two meshes with the same nearest depth from
        // mixing and splitting their runs.
        std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
            bool ua = meshes_[static_cast<size_t>(a.mesh)].underAll, ub = meshes_[static_cast<size_t>(b.mesh)].underAll;
            if (ua != ub) return ub;
            if (a.mesh != b.mesh) {
                float da = nearest[a.mesh], db = nearest[b.mesh];
                return da != db ? da < db : a.mesh < b.mesh;
            }
            return a.depth < b.depth;
        });
    } else {
        // Blending needs the farthest first, so meshes are not grouped and only neighbours share a
        // call. The stable sort keeps items of equal depth in the order they were added.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    }
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start;
        while (end < items.size() && items[end].mesh == items[start].mesh) ++end;
        const Mesh& mesh = meshes_[static_cast<size_t>(items[start].mesh)];
        if (mesh.count > 0) {
            instanceData_.clear();
            for (size_t k = start; k < end; ++k) {
                const Item& it = items[k];
                // The inverse transpose keeps normals perpendicular to their surface when the
                // model is scaled unevenly.
                Matrix4 normal = it.model.Inverse().Transpose();
                instanceData_.insert(instanceData_.end(), it.model.m, it.model.m + 16);
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r) instanceData_.push_back(normal(r, c));
                instanceData_.insert(instanceData_.end(), {it.color.r, it.color.g, it.color.b, it.color.a, it.lit, it.flash,
                                                           mesh.twoSided ? 1.0f : 0.0f, 0.0f});
            }
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            // The buffer is filled anew for each run but keeps its name, so the attribute pointers
            // set in Upload stay valid.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                         instanceData_.data(), GL_STREAM_DRAW);
            // Culling is set both ways because the state carries over from the previous run.
            if (mesh.twoSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            glBindVertexArray(mesh.vao);
            if (mesh.ibo)
                glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - start));
            else
                glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(end - start));
            ++drawCalls_;
            // An indexed mesh of 12 triangles drawn 10 times adds 120; without indices, three
            // vertices make a triangle.
            triangles_ += (mesh.ibo ? mesh.triangles : mesh.count / 3) * static_cast<int>(end - start);
        }
        start = end;
    }
}

}  // namespace desktop
