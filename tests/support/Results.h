// Assertions on HRESULTs and GUIDs that print them as people know them.
#pragma once

#include "platform/support/Text.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::string ResultText(HRESULT result)
{
    return FormatText("0x%08X", unsigned(result));
}

#define EXPECT_HR(expected, call) EXPECT_EQ(ResultText(expected), ResultText(call)) << #call << "\n"
#define ASSERT_HR(expected, call) ASSERT_EQ(ResultText(expected), ResultText(call)) << #call << "\n"
#define EXPECT_OK(call) EXPECT_HR(S_OK, call)
#define ASSERT_OK(call) ASSERT_HR(S_OK, call)

inline void PrintTo(const GUID& guid, std::ostream* out)
{
    *out << Narrow(GuidToText(guid));
}
