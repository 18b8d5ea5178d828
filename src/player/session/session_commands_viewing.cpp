// The session commands of the viewing services: touches, the pointer, the main camera, and
// the expectations on the camera and on objects' positions and facings.
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/pointer_pick.hpp"
#include "platform/scene_object.hpp"
#include "player/session/session_runner.hpp"

namespace soma {

namespace {

// The allowed difference when an expectation leaves out its TOLERANCE word. It is absolute, not a
// share of the value.
constexpr double kDefaultTolerance = 1e-4;

// Both bounds are inclusive, so a fixed number of words is written as low equal to high.
void need(const Words& args, size_t low, size_t high, const char* usage) {
    if (args.size() < low || args.size() > high) throw SessionError(std::string("usage: ") + usage);
}

// A number that fits the float it fills: positions and camera values never become infinite.
float number(const std::string& word) {
    // Parsed as a double first because the range has to be checked before narrowing: 1e39 is a
    // finite double, but converting it to float would be undefined.
    double value = SessionRunner::number(word);
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw SessionError("the number '" + word + "' is out of range (at most 3.4e38 either way)");
    return static_cast<float>(value);
}

// `at` is the index of the optional last word, 2 for the camera and 4 for a vector. Callers check
// the word count first, so a missing word here means it was left out.
double tolerance(const Words& args, size_t at) { return args.size() > at ? SessionRunner::number(args[at]) : kDefaultTolerance; }

// Returns a reference into the scene's object, so the `camera` command changes the live camera.
// Use it within one command and do not keep it across frames or a restart.
Camera& camera_of_scene(SessionRunner& r) {
    auto object = main_camera_object(r.engine());
    if (!object) throw SessionError("the scene has no main camera (an enabled camera tagged \"MainCamera\")");
    return *object->camera;
}

// The stream's default of six significant digits applies, so 100.0001 and 100.0002 both print as
// 100. A failure under a tight tolerance can therefore show two equal-looking vectors.
std::string text(glm::vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Expects the path in a[0], the vector in a[1] to a[3] and perhaps a tolerance in a[4]. Each axis
// is compared separately, not the distance: with tolerance 0.1, (0.09, 0.09, 0) matches (0, 0, 0)
// although it lies about 0.127 away.
void expect_vector(glm::vec3 found, const Words& a, const std::string& what) {
    glm::vec3 want{number(a[1]), number(a[2]), number(a[3])};
    double tol = tolerance(a, 4);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(found[i] - want[i]) > tol) throw ExpectationFailed(what + " is " + text(found) + ", expected " + text(want));
}

}  // namespace

void add_viewing_commands(SessionCommands& table) {
    auto& c = table.commands;
    c["touch"] = [](SessionRunner& r, const Words& a) {
        // Tested before the word count, since a single word would fail the multiple-of-four rule
        // below.
        if (a.size() == 1 && a[0] == "none") return r.engine().input().set_touches({});
        // Eight words make two touches and six are refused, so the loop below can read four words
        // at a time without passing the end.
        if (a.empty() || a.size() % 4 != 0) throw SessionError("usage: touch X Y DX DY [X Y DX DY ...] | touch none");
        std::vector<Touch> touches;
        for (size_t i = 0; i < a.size(); i += 4)
            touches.push_back({{number(a[i]), number(a[i + 1])}, {number(a[i + 2]), number(a[i + 3])}});
        r.engine().input().set_touches(std::move(touches));
    };
    c["pointer"] = [](SessionRunner& r, const Words& a) {
        if (a.empty()) throw SessionError("usage: pointer down X Y | pointer move DX DY | pointer up");
        Input& input = r.engine().input();
        // Down and up only change the input and leave it to the session to run frames. Move runs a
        // frame itself, so successive moves fall in separate frames.
        if (a[0] == "down") {
            need(a, 3, 3, "pointer down X Y");
            input.pointer_down(number(a[1]), number(a[2]));
        } else if (a[0] == "move") {
            need(a, 3, 3, "pointer move DX DY");
            input.pointer_move(number(a[1]), number(a[2]));
            r.frames(1);
        } else if (a[0] == "up") {
            need(a, 1, 1, "pointer up");
            input.pointer_up();
        } else {
            throw SessionError("expected down, move or up, found '" + a[0] + "'");
        }
    };
    c["camera"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 2, "camera fov|ortho|size VALUE");
        Camera& camera = camera_of_scene(r);
        if (a[0] == "fov") {
            camera.field_of_view = number(a[1]);
        } else if (a[0] == "size") {
            camera.orthographic_size = number(a[1]);
        } else if (a[0] == "ortho") {
            // Checked before the assignment, which would otherwise take a typing slip such as
            // `onn` for off.
            if (a[1] != "on" && a[1] != "off") throw SessionError("expected on or off, found '" + a[1] + "'");
            camera.orthographic = a[1] == "on";
        } else {
            throw SessionError("expected fov, ortho or size, found '" + a[0] + "'");
        }
    };

    auto& e = table.expectations;
    e["camera"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 3, "expect camera fov|size V [TOLERANCE]");
        // Checked before the camera is looked up, so a wrong word is reported as such even in a
        // scene without a main camera.
        if (a[0] != "fov" && a[0] != "size") throw SessionError("expected fov or size, found '" + a[0] + "'");
        const Camera& camera = camera_of_scene(r);
        double found = a[0] == "fov" ? camera.field_of_view : camera.orthographic_size;
        double want = SessionRunner::number(a[1]);
        // The camera's value is compared with the number as typed, in double. A float holding 60.1
        // is off by about a millionth, which the default tolerance absorbs but a tolerance of 0
        // would not.
        if (std::fabs(found - want) > tolerance(a, 2)) {
            std::ostringstream out;
            out << "camera " << a[0] << " is " << found << ", expected " << want;
            throw ExpectationFailed(out.str());
        }
    };
    e["position"] = [](SessionRunner& r, const Words& a) {
        need(a, 4, 5, "expect position PATH X Y Z [TOLERANCE]");
        // a[0] serves both as the path to look up and as the label in the message. A missing
        // object is a SessionError, not a failed expectation.
        expect_vector(r.object_at(a[0])->transform.world_position(), a, a[0] + " position");
    };
    e["forward"] = [](SessionRunner& r, const Words& a) {
        need(a, 4, 5, "expect forward PATH X Y Z [TOLERANCE]");
        // The typed vector is compared as it stands and is not normalised first.
        expect_vector(r.object_at(a[0])->transform.forward(), a, a[0] + " forward");
    };
}

}  // namespace soma
