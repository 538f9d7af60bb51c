#include "Qelvo2/propsys/PropertyMap.h"

#include "Qelvo2/propsys/ValueText.h"
#include "Qelvo2/propsys/VectorOfStrings.h"

namespace {

template <auto kWrite, auto kRead>
struct Converted {
    static std::string Write(const auto& member) { return kWrite(member); }
    static HRESULT Read(auto& member, std::string_view text, CPSDOMReader&)
    {
        member = kRead(text);
        return S_OK;
    }
};

/// How a member of each type becomes the text of an attribute, and back.
template <class Type>
struct Form;

// clang-format off
template <> struct Form<int32_t> : Converted<CPSValueText::FromLong, CPSValueText::ToLong> {};
template <> struct Form<uint32_t> : Converted<CPSValueText::FromULong, CPSValueText::ToLong> {};
template <> struct Form<int64_t> : Converted<CPSValueText::FromInt64, CPSValueText::ToInt64> {};
template <> struct Form<bool> : Converted<CPSValueText::FromBool, CPSValueText::ToBool> {};
template <> struct Form<GUID> : Converted<CPSValueText::FromGuid, CPSValueText::ToGuid> {};
template <> struct Form<std::wstring> : Converted<CPSValueText::FromWString, CPSValueText::ToWString> {};
template <> struct Form<std::vector<int32_t>> : Converted<CPSValueText::FromLongVector, CPSValueText::ToLongVector> {};
template <> struct Form<std::vector<int64_t>> : Converted<CPSValueText::FromInt64Vector, CPSValueText::ToInt64Vector> {};
// clang-format on

template <>
struct Form<double> {
    static std::string Write(double member) { return CPSValueText::FromDouble(member); }
    static HRESULT Read(double& member, std::string_view text, CPSDOMReader&)
    {
        const std::optional<double> value = CPSValueText::ToDouble(text);
        RETURN_HR_IF(E_FAIL, !value);
        member = *value;
        return S_OK;
    }
};

template <>
struct Form<std::string> {
    static std::string Write(const std::string& member) { return member; }
    static HRESULT Read(std::string& member, std::string_view text, CPSDOMReader&)
    {
        member = text;
        return S_OK;
    }
};

template <>
struct Form<CPSVectorOfStrings> {
    static std::string Write(const CPSVectorOfStrings& member) { return member.ToText(); }
    static HRESULT Read(CPSVectorOfStrings& member, std::string_view text, CPSDOMReader&)
    {
        member.Parse(text);
        return S_OK;
    }
};

template <>
struct Form<CPSByteBuffer> {
    static std::string Write(const CPSByteBuffer& member)
    {
        std::string text;
        EncodeByteBufferText(member, text);
        return text;
    }

    static HRESULT Read(CPSByteBuffer& member, std::string_view text, CPSDOMReader& reader)
    {
        // Eight characters can announce a hundred megabytes, and a document can repeat them.
        DecodeByteBufferText(member, reader.GrantPadding(MissingBytesOf(text)) ? text : "");
        return S_OK;
    }
};

} // namespace

template <AttributeType Type>
void CPSAttribute<Type>::Write(const Type& member, const std::string& name, CPSDOMWriter& writer)
{
    writer.SetAttribute(name, Form<Type>::Write(member));
}

template <AttributeType Type>
HRESULT CPSAttribute<Type>::Read(Type& member, const std::string& name, CPSDOMReader& reader)
{
    return Form<Type>::Read(member, reader.GetAttribute(name), reader);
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
