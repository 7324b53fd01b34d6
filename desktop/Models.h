#pragma once
// The window's own low-poly models, built once from the primitive shapes with
// a colour per vertex: the cat (four skins, accessories), the two enemy kinds,
// the plants at each age, the stalls, plots, pads and ground. Which model an
// object gets is read from what it carries (names, colours, materials); the
// game decides nothing here.
//
// Characters are built standing on the origin, facing +z, in pieces that a
// pose turns about their pivots (see Poses.h). Other models are built in the
// space of the object that draws them, named at each builder.
//
// The builders live a family a file (CatModel.cpp, EnemyModels.cpp,
// PlantModels.cpp, PropModels.cpp), put together from ModelShapes.h.

#include <string>
#include <string_view>

#include "desktop/Meshes.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace desktop {

// Appends `part` moved by `placement` and painted `color` (times its own vertex colours).
void AppendMesh(MeshData& into, const MeshData& part, const engine::Matrix4& placement,
                engine::Color color = engine::Color::white());

// --- the cat: about 1.95 tall with its ears, the head 40% of it
enum class CatPattern { Stripes, Mask, Socks, Patches };
// The pattern of a fur: the known skins by name, any other by a hash of its name.
CatPattern PatternFor(std::string_view materialName);
enum class CatPiece { Body, Head, LegL, LegR, ArmL, ArmR, Tail, Bat, Count };
inline constexpr int kCatPieces = static_cast<int>(CatPiece::Count);
// The point a piece turns about (the bat turns with the right arm).
engine::Vector3 CatPivot(CatPiece piece);
MeshData BuildCatPiece(CatPiece piece, engine::Color fur, CatPattern pattern);
// The cat's height without the ears, and the top of its head (accessories sit there).
inline constexpr float kCatHeadTop = 1.72f;

enum class Accessory { None, Cap, Bow, Glasses, Crown };
Accessory AccessoryFor(std::string_view objectName);
// In the cat's space, where the head is at rest; drawn with the head's pose.
MeshData BuildAccessory(Accessory accessory, engine::Color color);

// --- the enemies: a round, big-eyed Zorblin and a heavy, horned Grumbler
enum class Creature { Zorblin, Grumbler };
// By the object's name ("Grumbler(Clone)", "CapturedGrumbler"), else by a purple body colour.
Creature CreatureFor(std::string_view objectName, engine::Color body);
enum class CreaturePiece { Body, LegL, LegR, ArmL, ArmR, Count };
inline constexpr int kCreaturePieces = static_cast<int>(CreaturePiece::Count);
engine::Vector3 CreaturePivot(Creature creature, CreaturePiece piece);
// The right arm carries the bat.
MeshData BuildCreaturePiece(Creature creature, CreaturePiece piece, engine::Color body);

// --- plants, in the space of the plant's root (the scene scales it)
enum class Crop { Carrot, Tomato, Pumpkin, Brinjal, Klonkin, Other };
// From a sapling's or a plant's object name ("CarrotSapling(Clone)", "Klonkin1Plant").
Crop CropFor(std::string_view objectName);
// The root scale a grown plant of the kind ends at (its growth starts at 1); 0 when unknown.
float GrownScale(Crop crop);
MeshData BuildSapling(Crop crop);
MeshData BuildPlantBody(Crop crop);
// The head turns about its pivot. The fruit part is white, to be tinted with the fruit's
// colour (green while it ripens); the rest keeps its own colours.
engine::Vector3 PlantHeadPivot(Crop crop);
MeshData BuildPlantFruit(Crop crop);
MeshData BuildPlantHeadRest(Crop crop);
// A tree's trunk and a crown of several rounded clumps (white, tinted with the crown colour).
MeshData BuildTreeTrunk();
MeshData BuildTreeCrown();

// --- the world
// A 10 x 10 ground plane at y = 0 (the plane shape's space) in cells of mixed greens.
MeshData BuildGround(int cells);
// A strip of trodden earth one unit long (z from -0.5 to 0.5) and one wide, lying at y = 0.
MeshData BuildPathStrip();
// A raised soil bed with a wooden frame and furrows, 2.5 units square (a plot's space).
MeshData BuildSoilBed();
// A stone pad 2.4 across (a base slot's space), and the sign arch behind it that carries its
// price, the board centred 2 units up.
MeshData BuildBasePad();
MeshData BuildPriceSign();
// A market stall about 3 x 2.7 x 1.6 (a stand's space): a counter in `color` under a striped
// awning, with seed packets on it or crates of vegetables.
MeshData BuildStall(engine::Color color, bool seeds);
// The garden sign's board in the unit quad's space: a framed plank with a flower painted on.
MeshData BuildSignBoard();
// A disc of radius 1 on y = 0 whose alpha falls from the centre to the rim (shadows, backdrops).
MeshData BuildSoftDisc(float centreAlpha);

}  // namespace desktop
