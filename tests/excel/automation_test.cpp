/*
 * Checks the value type of the automation layer and the two things built on it: member calls
 * through a Variant and the creation of servers by program identifier. The conversion tests use
 * bare values. The late binding tests wrap a RecordingObject in a Variant and compare what comes
 * back, or the lines written to the CallLog that the test shares with the object. Failures are
 * told apart by the DispatchFault an EOleSysError carries, not by its text.
 */
#include "excel/automation_errors.h"
#include "excel/automation_object.h"
#include "excel/automation_registry.h"
#include "excel/recording_server.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarvex {
namespace {

using testing_support::CallLog;
using testing_support::RecordingObject;

// The ties decide the rule: 2.5 gives 2 and 3.5 gives 4, each the even neighbour, whereas rounding
// halves up would give 3 for the first.
TEST(VariantConversion, FractionsRoundToTheNearestIntegerWithHalvesToEven) {
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {{96.0, 96}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {0.49, 0}, {14.51, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(Variant(c.value).toInt32(), c.expected) << c.value;
}

TEST(VariantConversion, NumericTypesConvertAndTrueReadsAsMinusOne) {
    EXPECT_EQ(Variant(std::int16_t{-7}).toInt32(), -7);
    EXPECT_EQ(Variant(std::uint32_t{33023}).toInt32(), 33023);
    // 0.5 has an exact binary form, so widening it from float to double loses nothing and exact
    // comparison holds.
    EXPECT_EQ(Variant(0.5F).toDouble(), 0.5);
    EXPECT_EQ(Variant(true).toInt32(), -1);
    EXPECT_EQ(Variant().toInt32(), 0);
    EXPECT_FALSE(Variant().toBool());
    EXPECT_TRUE(Variant(2).toBool());
    EXPECT_EQ(Variant().toText(), "");
}

TEST(VariantConversion, TextsObjectsAndOutOfRangeNumbersDoNotConvert) {
    const auto faultOf = [](auto read) {
        try {
            read();
        } catch (const EOleSysError& error) {
            return error.fault();
        }
        // Reached only when read throws nothing. No case below expects this fault, so a conversion
        // that wrongly succeeds fails its comparison.
        return DispatchFault::CreationFailed;
    };
    EXPECT_EQ(faultOf([] { Variant("12").toInt32(); }), DispatchFault::TypeMismatch);
    EXPECT_EQ(faultOf([] { Variant(12).toText(); }), DispatchFault::TypeMismatch);
    // 3e9 lies above 2147483647, the largest 32-bit signed integer, and NaN has no integer value
    // at all; both count as Overflow.
    EXPECT_EQ(faultOf([] { Variant(3e9).toInt32(); }), DispatchFault::Overflow);
    EXPECT_EQ(faultOf([] { Variant(std::numeric_limits<double>::quiet_NaN()).toInt32(); }), DispatchFault::Overflow);
}

TEST(VariantConversion, ConstructorsKeepTheExactType) {
    EXPECT_EQ(Variant(std::int16_t{1}).type(), VarType::I2);
    EXPECT_EQ(Variant(1).type(), VarType::I4);
    EXPECT_EQ(Variant(1u).type(), VarType::UI4);
    EXPECT_EQ(Variant(1.0F).type(), VarType::R4);
    EXPECT_EQ(Variant(1.0).type(), VarType::R8);
    EXPECT_EQ(Variant(true).type(), VarType::Bool);
    EXPECT_EQ(Variant("x").type(), VarType::Text);
    // A null object pointer gives an Empty value, not an Object one, so type() being Object
    // implies there is something to call.
    EXPECT_EQ(Variant(std::shared_ptr<AutomationObject>()).type(), VarType::Empty);
}

TEST(LateBinding, CopiesShareTheObject) {
    const auto log = std::make_shared<CallLog>();
    const Variant original(std::shared_ptr<AutomationObject>(std::make_shared<RecordingObject>(log, "Shape")));
    const Variant copy = original;
    copy.put("Left", 5);
    EXPECT_EQ(original.get("Left").toInt32(), 5);
    EXPECT_EQ(original, copy);
}

TEST(LateBinding, TheFourFormsReachTheObjectWithTheirArguments) {
    const auto log = std::make_shared<CallLog>();
    const Variant chart(std::shared_ptr<AutomationObject>(std::make_shared<RecordingObject>(log, "Chart")));
    chart.get("Axes", {1, 1});
    chart.put("HasTitle", true);
    // The explicit int16_t makes the log read I2 101; a plain 101 would be logged as I4, like the
    // axis arguments above.
    chart.call("SetElement", {std::int16_t{101}});
    chart.perform("Select");
    const std::vector<std::string> expected = {"Chart.get Axes(I4 1, I4 1)", "Chart.put HasTitle = Bool true",
                                               "Chart.call SetElement(I2 101)", "Chart.do Select()"};
    EXPECT_EQ(log->lines, expected);
}

TEST(LateBinding, ACallOnAnEmptyValueIsNoObject) {
    try {
        Variant().get("Cells", {1, 1});
        FAIL() << "no error";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.fault(), DispatchFault::NotAnObject);
    }
}

TEST(AutomationRegistry, CreatesTheRegisteredServer) {
    AutomationRegistry registry;
    const auto log = std::make_shared<CallLog>();
    testing_support::registerRecordingServer(registry, log);
    const Variant application = registry.create("Excel.Application");
    EXPECT_EQ(application.type(), VarType::Object);
    EXPECT_EQ(log->lines, std::vector<std::string>{"create Excel.Application"});
}

TEST(AutomationRegistry, AnUnknownIdentifierOrAFailingFactoryIsASystemError) {
    AutomationRegistry registry;
    // The catch below takes only EOleSysError, so the registry has to turn the factory's
    // runtime_error into CreationFailed. A factory that returns null must end in the same fault.
    registry.registerServer("Broken.Application",
                            []() -> std::shared_ptr<AutomationObject> { throw std::runtime_error("no licence"); });
    registry.registerServer("Null.Application", [] { return std::shared_ptr<AutomationObject>(); });
    const struct {
        const char* programId;
        DispatchFault fault;
    } cases[] = {{"Excel.Application", DispatchFault::UnknownProgramId},
                 {"Broken.Application", DispatchFault::CreationFailed},
                 {"Null.Application", DispatchFault::CreationFailed}};
    for (const auto& c : cases) {
        try {
            registry.create(c.programId);
            // ADD_FAILURE lets the loop go on to the remaining identifiers, where FAIL would leave
            // the test.
            ADD_FAILURE() << c.programId;
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.fault(), c.fault) << c.programId;
        }
    }
}

} // namespace
} // namespace quarvex
