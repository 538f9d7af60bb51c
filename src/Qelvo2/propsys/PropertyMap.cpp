#include "Qelvo2/propsys/PropertyMap.h"

#include "Qelvo2/propsys/ValueText.h"
#include "Qelvo2/propsys/VectorOfStrings.h"

namespace {

template <auto kWrite, auto kRead>
struct Converted {
    static std::string Write(const auto& member) { return kWrite(member); }
    static void Read(auto& member, std::string_view text, CPSDOMReader&) { member = kRead(text); }
};

/// How a member of each type becomes the text of an attribute, and back.
template <class Type>
struct Form;

// clang-format off
template <> struct Form<int32_t> : Converted<CPSValueText::FromLong, CPSValueText::ToLong> {};
template <> struct Form<uint32_t> : Converted<CPSValueText::FromULong, CPSValueText::ToLong> {};
template <> struct Form<int64_t> : Converted<CPSValueText::FromInt64, CPSValueText::ToInt64> {};
template <> struct Form<double> : Converted<CPSValueText::FromDouble, CPSValueText::ToDouble> {};
template <> struct Form<bool> : Converted<CPSValueText::FromBool, CPSValueText::ToBool> {};
template <> struct Form<GUID> : Converted<CPSValueText::FromGuid, CPSValueText::ToGuid> {};
template <> struct Form<std::wstring> : Converted<CPSValueText::FromWString, CPSValueText::ToWString> {};
template <> struct Form<std::vector<int32_t>> : Converted<CPSValueText::FromLongVector, CPSValueText::ToLongVector> {};
template <> struct Form<std::vector<int64_t>> : Converted<CPSValueText::FromInt64Vector, CPSValueText::ToInt64Vector> {};
// clang-format on

template <>
struct Form<std::string> {
    static std::string Write(const std::string& member) { return member; }
    static void Read(std::string& member, std::string_view text, CPSDOMReader&) { member = text; }
};

template <>
struct Form<CPSVectorOfStrings> {
    static std::string Write(const CPSVectorOfStrings& member) { return member.ToText(); }
    static void Read(CPSVectorOfStrings& member, std::string_view text, CPSDOMReader&) { member.Parse(text); }
};

template <>
struct Form<CPSByteBuffer> {
    static std::string Write(const CPSByteBuffer& member)
    {
        std::string text;
        EncodeByteBufferText(member, text);
        return text;
    }

    static void Read(CPSByteBuffer& member, std::string_view text, CPSDOMReader& reader)
    {
        // Eight characters can announce a hundred megabytes, and a document can repeat them.
        DecodeByteBufferText(member, reader.GrantPadding(MissingBytesOf(text)) ? text : "");
    }
};

} // namespace

template <AttributeType Type>
void CPSAttribute<Type>::Write(const Type& member, const std::string& name, CPSDOMWriter& writer)
{
    writer.SetAttribute(name, Form<Type>::Write(member));
}

template <AttributeType Type>
void CPSAttribute<Type>::Read(Type& member, const std::string& name, CPSDOMReader& reader)
{
    Form<Type>::Read(member, reader.GetAttribute(name), reader);
}

template struct CPSAttribute<int32_t>;
template struct CPSAttribute<uint32_t>;
template struct CPSAttribute<int64_t>;
template struct CPSAttribute<double>;
template struct CPSAttribute<bool>;
template struct CPSAttribute<GUID>;
template struct CPSAttribute<std::string>;
template struct CPSAttribute<std::wstring>;
template struct CPSAttribute<std::vector<int32_t>>;
template struct CPSAttribute<std::vector<int64_t>>;
template struct CPSAttribute<CPSByteBuffer>;
template struct CPSAttribute<CPSVectorOfStrings>;
