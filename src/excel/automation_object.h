#pragma once

#include "excel/variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quarvex {

enum class CallForm { Get, Put, Call, Perform };

std::string_view callFormName(CallForm form);

using MemberId = std::int32_t;

// An object reached by late binding: its members are found by name, then invoked by their number.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;

    // The member of that name, compared without regard to case; nothing when there is none.
    virtual std::optional<MemberId> memberId(std::string_view name) const = 0;

    // Invokes a member found by memberId. For Put the value is the last argument. Throws EOleSysError
    // when the member cannot take this form or these arguments, and EOleException for an error of its
    // own.
    virtual Variant invoke(MemberId member, CallForm form, std::span<const Variant> arguments) = 0;

    // The client says its work with the object is over, normally or after a failure. An application
    // that the user is meant to see shows its work then, and throws when it cannot.
    virtual void clientFinished() {}
};

} // namespace quarvex
