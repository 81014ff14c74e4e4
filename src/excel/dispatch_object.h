#pragma once

#include "excel/automation_errors.h"
#include "excel/automation_object.h"
#include "excel/text_compare.h"

#include <span>
#include <string>
#include <string_view>

namespace quarvex::excel {

// The arguments of one call as a member reads them. A missing or surplus argument and one that does not
// convert are the caller's errors, raised as the automation layer raises them.
class Arguments {
public:
    Arguments(std::string_view member, std::span<const Variant> values) : member_(member), values_(values) {}

    std::size_t size() const { return values_.size(); }
    void expect(std::size_t least, std::size_t most) const {
        if (values_.size() < least || values_.size() > most)
            throw argumentCountError(member_, values_.size());
    }
    const Variant& operator[](std::size_t i) const { return values_[i]; }
    std::int32_t int32(std::size_t i) const { return values_[i].toInt32(); }
    double number(std::size_t i) const { return values_[i].toDouble(); }

private:
    std::string_view member_;
    std::span<const Variant> values_;
};

// An error the server reports about a call it received, as the client's EOleException.
[[noreturn]] inline void refuse(const std::string& description) {
    throw EOleException(description);
}

// An object of the server with a fixed table of members, each readable, writable or callable as its
// entries say. Self provides `static std::span<const Member> members()`.
template <class Self> class DispatchObject : public AutomationObject {
public:
    struct Member {
        std::string_view name;
        Variant (Self::*get)(const Arguments&) = nullptr;
        void (Self::*put)(const Arguments&, const Variant& value) = nullptr;
        Variant (Self::*method)(const Arguments&) = nullptr;
    };

    std::optional<MemberId> memberId(std::string_view name) const override {
        const auto members = Self::members();
        for (std::size_t i = 0; i < members.size(); ++i)
            if (equalIgnoringCase(members[i].name, name))
                return static_cast<MemberId>(i);
        return std::nullopt;
    }

    Variant invoke(MemberId id, CallForm form, std::span<const Variant> arguments) override {
        const auto members = Self::members();
        if (id < 0 || static_cast<std::size_t>(id) >= members.size())
            throw unknownNameError("#" + std::to_string(id));
        const Member& member = members[static_cast<std::size_t>(id)];
        Self& self = static_cast<Self&>(*this);
        switch (form) {
        case CallForm::Get:
            if (member.get == nullptr)
                break;
            return (self.*member.get)(Arguments(member.name, arguments));
        case CallForm::Put:
            if (member.put == nullptr)
                break;
            if (arguments.empty())
                throw argumentCountError(member.name, 0);
            (self.*member.put)(Arguments(member.name, arguments.first(arguments.size() - 1)), arguments.back());
            return {};
        case CallForm::Call:
        case CallForm::Perform:
            if (member.method == nullptr)
                break;
            return (self.*member.method)(Arguments(member.name, arguments));
        }
        throw wrongFormError(member.name, callFormName(form));
    }
};

} // namespace quarvex::excel
