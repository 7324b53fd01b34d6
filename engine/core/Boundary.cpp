/*
 * Turns a caught exception into one log line and counts it.
 */
#include "engine/core/Boundary.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
int failures = 0;
}

std::string Boundary::Describe(const Component* component, std::string_view hook) {
    std::string where;
    // Without a component the text is just the hook; without a hook there is no trailing dot.
    if (component) {
        where = component->object().Path() + " " + component->TypeName();
        if (!hook.empty()) where += ".";
    }
    where += hook;
    return where;
}

void Boundary::Report(std::string_view where, std::exception_ptr error) {
    ++failures;
    std::string what = "unknown failure";
    try {
        // Rethrowing is how the stored exception's type is recovered. A null pointer must not be
        // rethrown, so it keeps the default text.
        if (error) std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        what = std::string("missing reference: ") + e.what();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Failure in " + std::string(where) + ": " + what);
}

int Boundary::FailureCount() { return failures; }
void Boundary::ResetFailureCount() { failures = 0; }

}  // namespace engine
