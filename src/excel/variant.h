#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace quarvex {

class AutomationObject;

// The kinds of value that pass through late-bound calls. Texts are UTF-8 on this side of the calls.
enum class VarType { Empty, I2, I4, UI4, R4, R8, Bool, Text, Object };

std::string_view varTypeName(VarType type);

// A value or an object reference as the automation calls take and return them. Copying a reference
// shares the object; the object lives while any holder does.
class Variant {
public:
    Variant() = default;
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(std::uint32_t value) : value_(value) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(bool value) : value_(value) {}
    Variant(std::string text) : value_(std::move(text)) {}
    Variant(std::string_view text) : value_(std::string(text)) {}
    Variant(const char* text) : value_(std::string(text)) {}
    Variant(std::shared_ptr<AutomationObject> object);

    VarType type() const { return static_cast<VarType>(value_.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    void clear() { value_ = std::monostate{}; }

    // The value exactly as held, or null when it holds another type.
    template <class T> const T* as() const { return std::get_if<T>(&value_); }

    // Readings that convert between numeric types the way the automation run time does: an empty value
    // reads as zero or false, true as -1, a fraction rounds to the nearest integer with halves to even.
    // A text or an object does not convert to a number (EOleSysError TypeMismatch), nor does a number
    // that is out of the target's range (Overflow).
    bool toBool() const;
    std::int32_t toInt32() const;
    double toDouble() const;
    // A text as held; an empty value reads as the empty text, anything else is a type mismatch.
    std::string toText() const;
    // The object held; EOleSysError NotAnObject when the value is no object.
    AutomationObject& object() const;

    // The four call forms, each looking the member up by name first: get reads a property, put writes
    // one, call runs a method and keeps its result, perform runs a method and drops it.
    Variant get(std::string_view member, std::initializer_list<Variant> arguments = {}) const;
    void put(std::string_view member, Variant value) const;
    Variant call(std::string_view member, std::initializer_list<Variant> arguments = {}) const;
    void perform(std::string_view member, std::initializer_list<Variant> arguments = {}) const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, std::int16_t, std::int32_t, std::uint32_t, float, double, bool, std::string,
                 std::shared_ptr<AutomationObject>>
        value_;
};

} // namespace quarvex
