// How a setting presents itself to a user, and the values that it starts with.
#pragma once

#include "Qelvo2/propsys/TypedValues.h"

/// An English text and the ID of its translations in the host's string tables; 0 is none.
struct DisplayText {
    std::string_view text;
    uint32_t id = 0;
};

struct Caption {
    DisplayText name;
    DisplayText description;
    int32_t visible = kVisible;
    int32_t changeable = kChangeable;
};

template <class Number>
struct NumberRange {
    Number initial;
    Number min;
    Number max;
    Number step = 1;
};

/// The lType of a flag that turns its neighbours on and off.
inline constexpr int32_t kSwitchFlagType = 4;

// None of these notifies.

inline void SetCaption(CPSCommonPropertyInfo& setting, const Caption& caption)
{
    setting.Init(caption.name.text, caption.name.id, caption.description.text, caption.description.id, caption.visible,
                 caption.changeable);
}

/// Makes a flag that is off by default.
inline void InitFlag(PROP_BOOL& flag, const Caption& caption)
{
    SetCaption(flag, caption);
    flag.value = flag.defValue = false;
}

template <class Number>
void InitNumber(CPSTemplProp<Number>& number, const Caption& caption, const NumberRange<Number>& range)
{
    SetCaption(number, caption);
    number.value = number.defValue = range.initial;
    number.minValue = range.min;
    number.maxValue = range.max;
    number.step = range.step;
}
