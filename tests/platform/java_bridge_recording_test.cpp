// The recording bridge: the text form of each kind of call, handle checks, failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/java_bridge_recording.hpp"
#include "platform/ref.hpp"

namespace soma {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RecordingJavaBridge, WritesEachCallInItsTextForm) {
    RecordingJavaBridge java;
    JavaClass host = java.bind_class("a.b.Host");
    // A handle carries the text of the call that made it, so later calls taking it as target or
    // argument repeat that text.
    JavaObject activity = java.get_static_field(host, "current");
    JavaObject made = java.construct("a.c.Maker", {activity, JavaObject{}, std::string("x y")});
    JavaObject thing = java.call_static(host, "thing", {std::string("1"), made});
    java.call(thing, "go");
    java.release(made);
    // The package is dropped ("a.b.Host" becomes Host), strings are quoted, an empty handle is
    // written as null, and a result is spelled out as the whole expression behind it.
    EXPECT_THAT(java.texts(), ElementsAre("Host.class", "Host.current", "new Maker(Host.current, null, 'x y')",
                                          "Host.thing('1', new Maker(Host.current, null, 'x y'))",
                                          "Host.thing('1', new Maker(Host.current, null, 'x y')).go()",
                                          "release(new Maker(Host.current, null, 'x y'))"));
    EXPECT_EQ(java.calls()[0].class_name, "a.b.Host");
    EXPECT_EQ(java.calls()[4].target, thing.id);
    // Releasing made takes it out of this count, although the release itself is recorded as a
    // call.
    EXPECT_EQ(java.live_handles(), 3u);
}

TEST(RecordingJavaBridge, EmptyAndReleasedHandlesFailBeforeAnythingIsRecorded) {
    RecordingJavaBridge java;
    JavaObject made = java.construct("a.Maker", {});
    java.release(made);
    // Taken after the release, so the comparison at the end shows that none of the refused calls
    // left a record.
    size_t recorded = java.calls().size();
    EXPECT_THROW(java.call(JavaObject{}, "go"), NullReference);
    EXPECT_THROW(java.call(made, "go"), NullReference);
    EXPECT_THROW(java.call_static(JavaClass{}, "go"), NullReference);
    EXPECT_THROW(java.get_static_field(JavaClass{}, "field"), NullReference);
    // A released handle is refused as an argument too, not just as the target.
    EXPECT_THROW(java.construct("a.Maker", {made}), NullReference);
    EXPECT_THROW(java.release(made), NullReference);
    EXPECT_EQ(java.calls().size(), recorded);
    java.release(JavaObject{});  // nothing to do
}

TEST(RecordingJavaBridge, AFailingMemberIsRecordedThenThrowsAndReturnsNoHandle) {
    RecordingJavaBridge java;
    // A failure can be set on a member name or on a full class name, before either is used.
    java.fail_on("instance", "no plugin");
    java.fail_on("a.Missing", "not found");
    JavaClass plugins = java.bind_class("a.Plugins");
    size_t held = java.live_handles();
    EXPECT_THROW(java.call_static(plugins, "instance"), JavaError);
    EXPECT_THROW(java.bind_class("a.Missing"), JavaError);
    EXPECT_EQ(java.live_handles(), held);
    // texts(1) skips the successful bind of Plugins; both failing calls were still written down.
    EXPECT_THAT(java.texts(1), ElementsAre("Plugins.instance()", "Missing.class"));
    java.clear();
    EXPECT_THAT(java.calls(), IsEmpty());
    // clear() forgets the planned failures along with the records, while the handle bound earlier
    // stays usable.
    EXPECT_NO_THROW(java.call_static(plugins, "instance"));
}

}  // namespace
}  // namespace soma
