/*
 * Implements an automation server that carries nothing out but writes every creation and member
 * call to a CallLog. A name first gets a number from memberId; invoke turns that number back into
 * the name, logs the call and answers with a stored value, a fixed default or a new
 * RecordingObject. Child objects share their parent's log, so a whole chain of calls ends up in
 * one list in the order it was made.
 */
#include "excel/recording_server.h"

#include <sstream>

namespace quarvex::testing_support {

namespace {

// The kind of object each member returns, as the spreadsheet object model names it.
std::string kindOf(const std::string& member) {
    static const std::map<std::string, std::string> kinds = {
        {"Application", "Application"},
        {"WorkBooks", "Workbooks"},
        {"Add", "Workbook"},
        {"Sheets", "Worksheet"},
        {"Cells", "Range"},
        {"Shapes", "Shapes"},
        {"AddChart2", "Shape"},
        {"ActiveChart", "Chart"},
        {"SeriesCollection", "SeriesCollection"},
        {"NewSeries", "Series"},
        {"Axes", "Axis"},
        {"AxisTitle", "AxisTitle"},
        {"ChartTitle", "ChartTitle"},
        {"Font", "Font"},
        {"Format", "Format"},
        {"Line", "Line"},
        {"Fill", "Fill"},
        {"ForeColor", "ForeColor"},
        {"Legend", "Legend"},
        {"PlotArea", "PlotArea"},
    };
    const auto found = kinds.find(member);
    // A member missing from the table names its own kind. The lookup respects case, so "Workbooks"
    // is not found but still yields "Workbooks".
    return found == kinds.end() ? member : found->second;
}

} // namespace

std::string describe(const Variant& value) {
    std::ostringstream text;
    // Object and Empty values match no branch below, so their type name stands alone. Numbers use
    // the stream's default six significant digits: the double 1234567 reads "R8 1.23457e+06".
    text << varTypeName(value.type());
    if (const auto* v = value.as<std::int16_t>())
        text << ' ' << *v;
    else if (const auto* v = value.as<std::int32_t>())
        text << ' ' << *v;
    else if (const auto* v = value.as<std::uint32_t>())
        text << ' ' << *v;
    else if (const auto* v = value.as<float>())
        text << ' ' << *v;
    else if (const auto* v = value.as<double>())
        text << ' ' << *v;
    else if (const auto* v = value.as<bool>())
        text << (*v ? " true" : " false");
    else if (const auto* v = value.as<std::string>())
        text << " \"" << *v << '"';
    return text.str();
}

RecordingObject::RecordingObject(std::shared_ptr<CallLog> log, std::string kind, double left, double top)
    : log_(std::move(log)), kind_(std::move(kind)), left_(left), top_(top) {}

// Never refuses a name: a new one is appended, which is why names_ is mutable. The number is the
// position in names_, so entries must keep their place, and it is valid only for the object that
// gave it out.
std::optional<MemberId> RecordingObject::memberId(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return static_cast<MemberId>(i);
    names_.emplace_back(name);
    return static_cast<MemberId>(names_.size() - 1);
}

Variant RecordingObject::invoke(MemberId member, CallForm form, std::span<const Variant> arguments) {
    const std::string& name = names_[static_cast<std::size_t>(member)];
    std::string line = kind_ + "." + std::string(callFormName(form)) + " " + name;
    if (form == CallForm::Put) {
        // The value of a put is its last argument, so a put needs at least one.
        line += " = " + describe(arguments.back());
        log_->lines.push_back(line);
        properties_[name] = arguments.back();
        return {};
    }
    line += "(";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        line += (i == 0 ? "" : ", ") + describe(arguments[i]);
    log_->lines.push_back(line + ")");
    if (form == CallForm::Get) {
        // Stored values come before the defaults, so after a put of 5 to "Left" a get returns 5
        // and not the 96 given at construction.
        if (const auto stored = properties_.find(name); stored != properties_.end())
            return stored->second;
        if (name == "Left")
            return left_;
        if (name == "Top")
            return top_;
        if (name == "HasTitle")
            return false;
    }
    if (name == "SetElement")
        return {};
    // Each get or call builds a fresh object, so properties put on an earlier result do not show
    // on the next one; only the log and the two points carry over.
    return Variant(
        std::shared_ptr<AutomationObject>(std::make_shared<RecordingObject>(log_, kindOf(name), left_, top_)));
}

void registerRecordingServer(AutomationRegistry& registry, const std::shared_ptr<CallLog>& log) {
    // Capturing the pointer by value keeps the log alive for as long as the registry holds this
    // factory.
    registry.registerServer("Excel.Application", [log] {
        log->lines.push_back("create Excel.Application");
        return std::make_shared<RecordingObject>(log, "Application");
    });
}

} // namespace quarvex::testing_support
