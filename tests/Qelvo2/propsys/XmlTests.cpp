/*
 * Checks the road between objects and XML: the class registry that creates objects by name, the
 * conversion of single values to text and back, whole documents, and files. Expected texts are
 * spelled out exactly, so a change in order, escaping or number format shows at once. Other tests
 * feed the reader texts that are broken, deeply nested or very large, and expect an error code and
 * no object. The limits on depth, attributes and objects are tested at the last value that passes
 * and the first that fails.
 */
#include "Samples.h"

#include "Qelvo2/propsys/Picture.h"
#include "Qelvo2/propsys/ValueText.h"
#include "Qelvo2/propsys/XmlDocument.h"
#include "Qelvo2/propsys/XmlScreen.h"
#include "support/Files.h"

#include <cmath>
#include <locale>
#include <thread>

namespace {

// Has one member for each kind of value. The map is filled in another order than the written one,
// so the tests can see the sorting by name.
struct Everything : Persistable<Everything> {
    static constexpr std::string_view kClassName = "Everything";
    static void BuildPropertyMap(CPSPropertyMap& map)
    {
        AddPropertyAccessor(map, "ws", &Everything::wide);
        AddPropertyAccessor(map, "oPoint", &Everything::point);
        AddPropertyAccessor(map, "dw", &Everything::dword);
        AddPropertyAccessor(map, "d", &Everything::real);
        AddPropertyAccessor(map, "_ll", &Everything::big);
        AddPropertyAccessor(map, "Z", &Everything::flag);
        AddPropertyAccessor(map, "guid", &Everything::guid);
        AddPropertyAccessor(map, "v", &Everything::list);
        AddPropertyAccessor(map, "bb", &Everything::bytes);
        // Maps a single array element. The lambda must return a reference, because reading a
        // document writes through it.
        AddPropertyAccessor<Everything>(
            map, "o1", [](Everything & object) -> auto& { return object.row[1]; });
    }

    std::wstring wide = L"\u00E9\U0001F3AC";
    Point point;
    uint32_t dword = 0xFFFFFFFF;
    double real = 25;
    int64_t big = -5'000'000'000;
    bool flag = true;
    GUID guid = "{BD40C5F0-DD12-49E6-93B4-553F025E4AE1}"_guid;
    std::vector<int64_t> list = {8, 16};
    CPSByteBuffer bytes = {1, 2, 3, 4};
    Point row[2] = {Point(0), Point(1)};
};

// Each number makes a separate class with its own first use, so a test can watch registration
// without other tests getting there before it. The number must be one digit to fit the name.
template <int kNumber>
struct Fresh : Persistable<Fresh<kNumber>> {
    static constexpr char kClassName[] = {'F', '0' + kNumber, '\0'};
    static void BuildPropertyMap(CPSPropertyMap& map) { AddPropertyAccessor(map, "n", &Fresh::n); }
    int32_t n = kNumber;
};

TEST(ClassRegistry, KnowsAClassByItsExactNameOnceItsMapIsBuilt)
{
    EXPECT_FALSE(CreateObjectByClassName("F0"));
    RegisterClasses<Fresh<0>>();
    // The name F0 is taken already, and the later factory does not replace the first.
    RegisterClassFactory("F0", Point::CreateInstance);
    EXPECT_TRUE(DomCast<Fresh<0>>(CreateObjectByClassName("F0")));
    EXPECT_FALSE(DomCast<Point>(CreateObjectByClassName("F0")));
    EXPECT_FALSE(CreateObjectByClassName("f0"));
    EXPECT_FALSE(CreateObjectByClassName("F0 "));
}

TEST(ClassRegistry, FirstUseMayComeFromManyThreads)
{
    const auto clone = [](const auto& source) {
        std::unique_ptr<CPSDOM> copy;
        EXPECT_OK(CloneObjectViaXML(copy, &source));
    };
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
        // Odd threads meet on F1, even ones on F2, then all on F3, so the first building of a map
        // is contested. The index is captured by value because the loop goes on changing it.
        threads.emplace_back([&, i] {
            i % 2 ? clone(Fresh<1>()) : clone(Fresh<2>());
            clone(Fresh<3>());
        });
    }
}

TEST(ValueText, Doubles)
{
    // Numbers carry at most 14 significant digits, a decimal point even without decimals, and an
    // exponent of at least three digits. So 1e13 is still written out, while 99999999999999.9
    // rounds up to 15 places and becomes 1.e+014.
    const std::pair<double, const char*> kCases[] = {
        {0, "0."},
        {100, "100."},
        {-29.97, "-29.97"},
        {0.1, "0.1"},
        {0.05, "5.e-002"},
        {1.0 / 3, "0.33333333333333"},
        {0.099999999999999999, "0.1"},
        {1e13, "10000000000000."},
        {99999999999999.9, "1.e+014"},
        {1.2345678901234568e17, "1.2345678901235e+017"},
        {-1e-300, "-1.e-300"},
        {1.7976931348623157e308, "1.7976931348623e+308"},
    };
    for (const auto& [value, text] : kCases) {
        EXPECT_EQ(CPSValueText::FromDouble(value), text);
        // The tolerance grows with the value, since 14 digits lose a relative share; for 0 it is 0
        // and the match must be exact.
        EXPECT_NEAR(CPSValueText::ToDouble(text).value(), value, std::abs(value) * 1e-13);
    }
    for (const double infinite : {HUGE_VAL, -HUGE_VAL})
        EXPECT_EQ(CPSValueText::ToDouble(CPSValueText::FromDouble(infinite)), infinite);
    EXPECT_TRUE(std::isnan(CPSValueText::ToDouble(CPSValueText::FromDouble(std::nan(""))).value()));
    EXPECT_EQ(CPSValueText::ToDouble(" +.5x"), 0.5);
    for (const char* text : {"", "x1", "+-1", "-x", "in"})
        EXPECT_EQ(CPSValueText::ToDouble(text), 0) << text;

    // No double holds these, and 0 or a limit in their place would be a value that nobody wrote.
    RegisterClasses<Everything>();
    for (const char* text : {"1e400", "-1e400", "1e-400"})
        EXPECT_FALSE(CPSValueText::ToDouble(text)) << text;
    // One number out of range refuses the whole object, not just the attribute.
    EXPECT_TRUE(Parsed<Everything>("<Everything d='1e308' />"));
    EXPECT_FALSE(Parsed<Everything>("<Everything d='1e309' />"));
}

TEST(ValueText, TheHostsLocaleDoesNotCount)
{
    // A host may set a locale that writes 1.234.567,5; the machine need not have one installed.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the new facet and deletes it with its last copy. Streams built from here on
    // start with this locale, so a conversion that relied on it would write the comma.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));

    EXPECT_EQ(CPSValueText::FromDouble(-29.97), "-29.97");
    EXPECT_EQ(CPSValueText::FromLong(1234567), "1234567");
    EXPECT_EQ(CPSValueText::FromLongVector({1000, 2000}), "1000;2000;");
    EXPECT_EQ(CPSValueText::ToDouble("1234.5"), 1234.5);
    EXPECT_EQ(CPSValueText::ToLong("1234567"), 1234567);
    // The global locale is shared by the whole process, so it must be put back for the tests that
    // follow.
    std::locale::global(before);
}

TEST(ValueText, ReadingTakesWhatItUnderstands)
{
    // Reading skips leading blanks, takes a sign and digits and stops at the first other
    // character. A number too large ends at the nearest limit instead of wrapping round.
    const std::pair<const char*, int32_t> kNumbers[] = {
        {"", 0},
        {"abc", 0},
        {" \t42abc", 42},
        {"+7", 7},
        {"- 1", 0},
        {"4294967295", INT32_MAX},
        {"-3000000000", INT32_MIN},
    };
    for (const auto& [text, value] : kNumbers)
        EXPECT_EQ(CPSValueText::ToLong(text), value) << text;
    EXPECT_EQ(CPSValueText::ToInt64("99999999999999999999"), INT64_MAX);

    // A leading 1 is enough, so 10 is true while 01 and 2 are false; the word counts only in the
    // two spellings listed.
    for (const char* text : {"1", "10", "true", "TRUE"})
        EXPECT_TRUE(CPSValueText::ToBool(text)) << text;
    for (const char* text : {"", "01", "True", "true ", "2"})
        EXPECT_FALSE(CPSValueText::ToBool(text)) << text;

    // The last number needs no semicolon, and x is read as 0. An empty place ends the list, so
    // 8;;16; gives only 8.
    EXPECT_EQ(CPSValueText::ToLongVector("8;x;-16"), (std::vector{8, 0, -16}));
    EXPECT_EQ(CPSValueText::ToLongVector("8;;16;"), std::vector{8});
    EXPECT_TRUE(CPSValueText::ToLongVector(";8;").empty());
    EXPECT_EQ(CPSValueText::ToGuid("BD40C5F0-DD12-49E6-93B4-553F025E4AE1"), GUID_NULL);
}

TEST(ByteBufferText, DecodesWhatTheSizeAnnounces)
{
    // The eight digits of the size rule over the data behind them. Size 0 gives no bytes whatever
    // follows, size 2 cuts six decoded bytes to two, and size 5 with one complete group of four
    // characters gives three bytes and two zeros. A short or negative size fails.
    const struct {
        const char* text;
        HRESULT result;
        CPSByteBuffer bytes;
    } kCases[] = {
        {"00000000DIQA", S_FALSE, {}},      {"0000003", E_FAIL, {}},
        {"-0000003DIQA", E_FAIL, {}},       {"00000003", S_OK, {0, 0, 0}},
        {"00000002DIQADIQA", S_OK, {1, 2}}, {"00000005////D", S_OK, {255, 255, 255, 0, 0}},
        {"00000003?AA?", S_OK, {0, 0, 64}},
    };
    for (const auto& [text, result, bytes] : kCases) {
        // Starts with a byte in it, so the cases that expect nothing show that old content is
        // cleared.
        CPSByteBuffer buffer = {9};
        EXPECT_HR(result, DecodeByteBufferText(buffer, text)) << text;
        EXPECT_EQ(buffer, bytes) << text;
    }
}

TEST(Xml, WritesMembersInTheOrderOfTheirNamesAndReadsThemBack)
{
    // Names sort by character code, so Z comes before _ll and bb, and o1 before oPoint. The
    // uint32_t 0xFFFFFFFF is written as -1.
    const std::string expected = R"(<Everything Z="true" _ll="-5000000000" bb="00000004DIQAAAAB" d="25." dw="-1" )"
                                 R"(guid="{BD40C5F0-DD12-49E6-93B4-553F025E4AE1}" v="8;16;" ws=")"
                                 "\xC3\xA9\xF0\x9F\x8E\xAC"
                                 R"("><o1 x="1" /><oPoint x="7" /></Everything>)";
    EXPECT_EQ(TextOf(Everything()), expected);
    EXPECT_EQ(TextOf(*Parsed<Everything>(expected)), expected);
}

TEST(Xml, AbsentAttributesResetAndAbsentElementsLeaveAlone)
{
    // Absent attributes become zero or empty, not their constructed values: d goes from 25 to 0.
    // The absent oPoint keeps its 7. Of two o1 elements the first counts, and unknown names are
    // passed over.
    const auto read = Parsed<Everything>(R"(<Everything other="1"><other/><o1 x="2"/><o1 x="3"/></Everything>)");
    EXPECT_EQ(TextOf(*read), R"(<Everything Z="false" _ll="0" bb="00000000" d="0." dw="0" )"
                             R"(guid="{00000000-0000-0000-0000-000000000000}" v="" ws="">)"
                             R"(<o1 x="2" /><oPoint x="7" /></Everything>)");
}

TEST(Xml, AnyTextSurvivesAsAValue)
{
    // Special characters must be escaped so that reading restores them: the text &#x41; is written
    // with &amp; and comes back as typed, not as A. The lone byte E9 is not valid UTF-8 and still
    // passes unchanged.
    const std::pair<const char*, const char*> kCases[] = {
        {" a  <&>'\n ", R"(" a  &lt;&amp;&gt;&apos;&#x0A; ")"},
        {"say \"hi\"", "'say &quot;hi&quot;'"},
        {"caf\xE9", "\"caf\xE9\""},
        // TinyXML needs Debian's patches for these two; without them it prints "&#x" and what follows unescaped.
        {"&#x41;&#65;", R"("&amp;#x41;&amp;#65;")"},
        {"&#x' evil='<a>", R"("&amp;#x&apos; evil=&apos;&lt;a&gt;")"},
    };
    for (const auto& [value, written] : kCases) {
        Label label;
        label.text = value;
        EXPECT_EQ(TextOf(label), std::string("<Label text=") + written + " />");
        EXPECT_EQ(Parsed<Label>(TextOf(label))->text, value);
    }
}

TEST(Xml, ReadsWhatOtherToolsWrite)
{
    const auto label = Parsed<Label>("\xEF\xBB\xBF<?xml version='1.0'?>\n<!DOCTYPE x><!-- <a> --->\n"
                                     "<Label other=bare text = '&#233;&#x20AC;&#x1F3AC;&#65;>'>\n"
                                     "  words <![CDATA[<b>]]><c/></Label >\n trailing <");
    ASSERT_TRUE(label);
    EXPECT_EQ(Widen(label->text), L"\u00E9\u20AC\U0001F3ACA>");
}

TEST(Xml, UnfitTextsGiveACodeAndNoObject)
{
    RegisterClasses<Point, Label>();
    const std::pair<const char*, HRESULT> kCases[] = {
        {"", E_INVALIDARG},
        {"<a>", E_FAIL},
        {"<!-- only -->", E_POINTER},
        {"<?xml version='1.0'?>", E_POINTER},
        {"<Unknown/>", E_FAIL},
        {"<Label/>", E_FAIL},
        {"<Point><a></b></Point>", E_FAIL},
        {"<Point x='1' x='2'/>", E_FAIL},
        {"<Point x='&#x110000;'/>", E_FAIL},
        {"\xEF\xBB\xBF<Point x='\xF0", E_FAIL},
    };
    for (const auto& [text, result] : kCases) {
        // Starts with an object, so the check for null below proves that a failed read clears it.
        std::unique_ptr<CPSDOM> object = std::make_unique<Point>();
        EXPECT_HR(result, CPSDOMXML2T().ReadObject(object, text, "Point")) << text;
        EXPECT_FALSE(object);
        // Parsed also expects E_FAIL for each of these, so ObjectFromXMLText does not pass on the
        // E_INVALIDARG and E_POINTER seen from ReadObject.
        EXPECT_FALSE(Parsed<Point>(text));
    }

    const std::string whole = "<?xml version='1.0'?><Point x='&#x31;\xC3\xA9'>t<!-- c --><a b=c /></Point>";
    // Cuts the text at each length, the full one included; only the complete text may give an
    // object.
    for (size_t length = 0; length <= whole.size(); ++length)
        EXPECT_EQ(Parsed<Point>(whole.substr(0, length)) != nullptr, length == whole.size()) << length;
}

TEST(Xml, RefusesDeepNestingHoweverItIsDisguised)
{
    // The Point itself counts as one level, so it holds one nested element fewer than levels.
    const auto nested = [](std::string_view start, int levels) {
        return "<?xml version='1.0'?><Point>" + Repeated(start, levels - 1) + Repeated("</a>", levels - 1) + "</Point>";
    };
    EXPECT_TRUE(Parsed<Point>(nested("<a>", kMaxXmlDepth)));
    EXPECT_FALSE(Parsed<Point>(nested("<a>", kMaxXmlDepth + 1)));

    // The later starts hide something that looks like an end tag in a value, comment, CDATA
    // section or declaration. A depth count that took it for real would stay low while the true
    // depth grows.
    for (const char* start : {"<a>", "<a b='/>'>", "<a><!--></a>-->", "<a><![CDATA[></a>]]>", "<a b='&#x'/>x;'>",
                              "<a>&#</a>#;", "<a b='\xF0'/>'>", "<a><?xml version='></a>'?>"}) {
        const std::string text = nested(start, 200'000);
        std::unique_ptr<CPSDOM> object;
        EXPECT_HR(E_FAIL, ObjectFromXMLText(object, text)) << start;
    }
}

TEST(Xml, RefusesAFloodOfAttributes)
{
    std::string text = "<Point";
    for (int i = 0; i < kMaxXmlAttributes; ++i)
        text += FormatText(" a%d=''", i);
    EXPECT_TRUE(Parsed<Point>(text + "/>"));
    EXPECT_FALSE(Parsed<Point>(text + " x='1'/>"));
}

TEST(Xml, SizeFieldsCannotClaimMemoryWithoutEnd)
{
    RegisterClasses<CQVBPSPicture>();
    // Each size field claims 12345678 bytes with no data behind it. The first picture gets them as
    // a block, the second gets none: the allowance is shared by the document, and running out does
    // not refuse the text.
    const auto list = Parsed<CPSPropertiesVectorImpl>(
        "<CPSPropertiesVectorImpl m_vsItemsName='v0000CQVBPSPicture;A_Zv0001CQVBPSPicture;A_Z'>"
        "<v0000CQVBPSPicture m_bbPicture='12345678'/><v0001CQVBPSPicture m_bbPicture='12345678'/>"
        "</CPSPropertiesVectorImpl>");
    EXPECT_EQ(list->GetItemAs<CQVBPSPicture>(0)->m_bbPicture.size(), 12'345'678u);
    EXPECT_EQ(list->GetItemAs<CQVBPSPicture>(1)->m_bbPicture.size(), 0u);
}

TEST(Xml, ADocumentMakesOnlySoManyObjects)
{
    // Lists of bare names, each as long as a list can be, in one list.
    constexpr int kLongest = CPSPropertiesVectorImpl::kMaxItems;
    std::string points;
    for (int point = 0; point < kLongest; ++point)
        points += FormatText("v%04dPoint;A_Z", point);
    const auto lists = [&](int count) {
        std::string names, items;
        for (int list = 0; list < count; ++list) {
            const std::string name = FormatText("v%04dCPSPropertiesVectorImpl", list);
            names += name + ";A_Z";
            items += "<" + name + " m_vsItemsName='" + points + "' />";
        }
        return "<CPSPropertiesVectorImpl m_vsItemsName='" + names + "'>" + items + "</CPSPropertiesVectorImpl>";
    };

    // A list of kLongest points makes kLongest + 1 objects, and the outer list is one more. With
    // made-up limits of 1000 objects and 99 points this gives 999 / 100 = 9 lists, or 901 objects;
    // a tenth would make 1001.
    const int fitting = (kMaxObjectsPerDocument - 1) / (kLongest + 1);
    const auto read = Parsed<CPSPropertiesVectorImpl>(lists(fitting));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetItemAs<CPSPropertiesVectorImpl>(fitting - 1)->GetCount(), kLongest);
    EXPECT_FALSE(Parsed<CPSPropertiesVectorImpl>(lists(fitting + 1)));
}

TEST(XmlFile, HoldsTheTextAloneAndSurvivesAnObjectWithoutOne)
{
    const TempFolder folder;
    const std::wstring path = folder / L"p\u00E9.xml";
    // Longer than the text written next, so any old bytes left behind it would show.
    WriteWholeFile(path, std::string(100, 'x'));
    const Point point(3);
    const Nameless nameless;

    // Success returns the length written: <Point x="3" /> has 15 characters.
    EXPECT_HR(15, ObjectToXMLFile(path.c_str(), &point));
    EXPECT_HR(E_FAIL, ObjectToXMLFile(path.c_str(), &nameless));
    EXPECT_TRUE(FileHolds(path, R"(<Point x="3" />)"));

    EXPECT_HR(E_POINTER, ObjectToXMLFile(nullptr, &point));
    EXPECT_HR(E_FAIL, ObjectToXMLFile((folder / L"missing/p.xml").c_str(), &point));
    const std::wstring inner = folder / L"folder";
    WriteWholeFile(inner + L"/p.xml", "");
    EXPECT_HR(E_FAIL, ObjectToXMLFile(inner.c_str(), &point));
    // The failed writes above must leave no stray file in the folder.
    EXPECT_EQ(folder.List(), (std::vector<std::wstring>{L"folder", L"p\u00E9.xml"}));
    if (!kOnWindows) {
        // A device is never replaced by a file.
        EXPECT_HR(E_FAIL, ObjectToXMLFile(L"/dev/full", &point));
    }
}

TEST(XmlFile, IsReadFromTheFirstBracketToTheFirstZero)
{
    using namespace std::string_view_literals;
    const TempFolder folder;
    const std::wstring path = folder / L"p.xml";
    std::unique_ptr<Point> point;
    EXPECT_HR(E_FAIL, ObjectFromXMLFile(path.c_str(), point));

    // The zero before the first bracket is skipped with the junk, while a zero after it ends the
    // text. Nine bytes from the bracket on are refused and ten are enough, as the two spellings of
    // the empty Point show; in the first case the bytes after the second zero bring it to ten.
    const std::pair<std::string_view, HRESULT> kCases[] = {
        {"\xEF\xBB\xBFjunk\0<Point/>\0<"sv, S_OK},
        {"<Point  />", S_OK},
        {"<Point />", E_FAIL},
        {"no bracket at all", E_FAIL},
        {"<Label  />", E_FAIL},
        {"<Point \0 />"sv, E_FAIL},
    };
    for (const auto& [bytes, result] : kCases) {
        WriteWholeFile(path, bytes);
        EXPECT_HR(result, ObjectFromXMLFile(path.c_str(), point)) << bytes;
        // The pointer is reused, so a failure after a success must also clear the earlier object.
        EXPECT_EQ(point != nullptr, result == S_OK);
    }
}

} // namespace
