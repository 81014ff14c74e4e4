#include "excel/variant.h"

#include "excel/automation_errors.h"
#include "excel/automation_object.h"

#include <cmath>
#include <limits>
#include <optional>

namespace quarvex {

namespace {

// Inherits from each lambda and merges their call operators into one overload set for std::visit.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Clang 14 does not deduce an aggregate's arguments by itself.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// A number as a double, or nothing for texts and objects.
std::optional<double>
numericValue(const std::variant<std::monostate, std::int16_t, std::int32_t, std::uint32_t, float, double, bool,
                                std::string, std::shared_ptr<AutomationObject>>& value) {
    // The generic lambda takes just the number types: for the other alternatives a lambda naming
    // the exact type wins over the template.
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<double> { return 0.0; },
            [](bool flag) -> std::optional<double> { return flag ? -1.0 : 0.0; },
            [](const std::string&) -> std::optional<double> { return std::nullopt; },
            [](const std::shared_ptr<AutomationObject>&) -> std::optional<double> { return std::nullopt; },
            [](auto number) -> std::optional<double> { return static_cast<double>(number); },
        },
        value);
}

MemberId lookUp(const AutomationObject& object, std::string_view member) {
    const auto id = object.memberId(member);
    if (!id)
        throw unknownNameError(member);
    return *id;
}

Variant invokeByName(const Variant& target, std::string_view member, CallForm form,
                     std::span<const Variant> arguments) {
    AutomationObject& object = target.object();
    // The name is resolved before the call starts, so an unknown member throws without invoking
    // anything.
    return object.invoke(lookUp(object, member), form, arguments);
}

} // namespace

// type() casts the index of value_ to VarType, so the enumerators and the variant's alternatives
// must keep the same order for these names to be right.
std::string_view varTypeName(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "Empty";
    case VarType::I2:
        return "I2";
    case VarType::I4:
        return "I4";
    case VarType::UI4:
        return "UI4";
    case VarType::R4:
        return "R4";
    case VarType::R8:
        return "R8";
    case VarType::Bool:
        return "Bool";
    case VarType::Text:
        return "Text";
    case VarType::Object:
        return "Object";
    }
    return "Empty";
}

std::string_view callFormName(CallForm form) {
    switch (form) {
    case CallForm::Get:
        return "get";
    case CallForm::Put:
        return "put";
    case CallForm::Call:
        return "call";
    case CallForm::Perform:
        return "do";
    }
    return "get";
}

// A null pointer leaves the value Empty, so object() on it throws NotAnObject instead of
// dereferencing null.
Variant::Variant(std::shared_ptr<AutomationObject> object) {
    if (object)
        value_ = std::move(object);
}

bool Variant::toBool() const {
    const auto number = numericValue(value_);
    if (!number)
        throw typeMismatchError(std::string(varTypeName(type())) + " is not a flag");
    // Anything but zero is true, 0.5 included.
    return *number != 0.0;
}

double Variant::toDouble() const {
    const auto number = numericValue(value_);
    if (!number)
        throw typeMismatchError(std::string(varTypeName(type())) + " is not a number");
    return *number;
}

std::int32_t Variant::toInt32() const {
    const double number = toDouble();
    // The run time's conversion rounds to the nearest integer and a half to the even one, which is the
    // floating-point unit's own rounding.
    const double rounded = std::nearbyint(number);
    // Written as a negated range test so that NaN, which fails every comparison, also throws. The
    // check follows the rounding: 2147483647.4 still fits, 2147483647.5 rounds up to 2147483648
    // and does not.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw overflowError("the number does not fit a 32-bit integer");
    return static_cast<std::int32_t>(rounded);
}

std::string Variant::toText() const {
    if (const auto* text = as<std::string>())
        return *text;
    if (isEmpty())
        return {};
    // Numbers and flags are not formatted as text here; they throw.
    throw typeMismatchError(std::string(varTypeName(type())) + " is not a text");
}

AutomationObject& Variant::object() const {
    const auto* object = as<std::shared_ptr<AutomationObject>>();
    if (object == nullptr)
        throw EOleSysError(DispatchFault::NotAnObject,
                           "The value is not an object (it is " + std::string(varTypeName(type())) + ")");
    // The caller borrows the object and must keep a holder of it alive while using the reference.
    return **object;
}

Variant Variant::get(std::string_view member, std::initializer_list<Variant> arguments) const {
    // The span only views the caller's argument list, which lives until the calling expression
    // ends.
    return invokeByName(*this, member, CallForm::Get, std::span(arguments.begin(), arguments.size()));
}

void Variant::put(std::string_view member, Variant value) const {
    // The new value travels as the single argument, and whatever the object returns is dropped.
    invokeByName(*this, member, CallForm::Put, std::span<const Variant>(&value, 1));
}

Variant Variant::call(std::string_view member, std::initializer_list<Variant> arguments) const {
    return invokeByName(*this, member, CallForm::Call, std::span(arguments.begin(), arguments.size()));
}

void Variant::perform(std::string_view member, std::initializer_list<Variant> arguments) const {
    invokeByName(*this, member, CallForm::Perform, std::span(arguments.begin(), arguments.size()));
}

} // namespace quarvex
