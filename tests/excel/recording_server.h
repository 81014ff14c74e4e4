#pragma once

#include "excel/automation_object.h"
#include "excel/automation_registry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quarvex::testing_support {

// What the recording server saw, one line per event: "create Excel.Application" for the start, then
// every late-bound call as "Kind.form Member(arguments)" or "Kind.put Member = value", the object's kind
// named after the member that returned it ("Range" for Cells, "Series" for NewSeries).
struct CallLog {
    std::vector<std::string> lines;
    bool clientFinished = false;
};

// "I2 5", "R4 0.5", "Text \"X\"", "Bool true", "Object", "Empty".
std::string describe(const Variant& value);

// Accepts every member. A put is remembered and a later get of that member returns it. A get of
// "Left" or "Top" returns the given points as a double and "HasTitle" false unless put; every other get
// or call returns a new recording object with the same points, except SetElement, which returns
// nothing.
class RecordingObject : public AutomationObject {
public:
    RecordingObject(std::shared_ptr<CallLog> log, std::string kind, double left = 96.0, double top = 60.0);

    std::optional<MemberId> memberId(std::string_view name) const override;
    Variant invoke(MemberId member, CallForm form, std::span<const Variant> arguments) override;
    void clientFinished() override { log_->clientFinished = true; }

private:
    std::shared_ptr<CallLog> log_;
    std::string kind_;
    double left_;
    double top_;
    mutable std::vector<std::string> names_;
    std::map<std::string, Variant> properties_;
};

// Registers the recording server as "Excel.Application"; each start logs its line and makes an
// application object.
void registerRecordingServer(AutomationRegistry& registry, const std::shared_ptr<CallLog>& log);

} // namespace quarvex::testing_support
