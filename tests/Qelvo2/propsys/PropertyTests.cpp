/*
 * Checks the property classes by themselves: typed values, change notifications, lists of fixed
 * entries, lists of strings, lists of owned objects and the container for a single object. Tests
 * of notifications attach a Listener first, make changes, then compare the objects it heard with
 * the expected sequence. Tests of the XML form write an object with TextOf and read it with
 * Parsed. Result codes are checked closely, since S_OK, S_FALSE and the failures stand for
 * different outcomes.
 */
#include "Samples.h"

#include "Qelvo2/propsys/Picture.h"
#include "Qelvo2/propsys/VectorOfStrings.h"

#include <cmath>

namespace {

// Answers E_ABORT so that its result stands out from the codes of the properties themselves:
// NotifyOwnerChanged passes it on, while SetValue still gives S_OK.
struct Listener final : CPSCommonPropertyDependenciesOnChange {
    HRESULT OnChange(CPSDOM* changed, int) override
    {
        heard.push_back(changed);
        return E_ABORT;
    }
    std::vector<CPSDOM*> heard;
};

struct Colours
    : Persistable<Colours, WithFacets<CPSStaticEnumertorList, CPSCommonPropertyInfo, CPSCommonPropertyDependencies>> {
    static constexpr std::string_view kClassName = "Colours";
    static void BuildPropertyMap(CPSPropertyMap&) {}

    // The order sets the indices: red is 0, green 1, otherRed 2. The members whose addresses are
    // taken are constructed before this body runs.
    Colours() { BuildItemList({&red, &green, &otherRed}); }
    PROP_ENUM_ENTRY red{"Red", 0, "", 0, kVisible, 10};
    PROP_ENUM_ENTRY green{"Green", 0, "", 0, kVisible, 20};
    PROP_ENUM_ENTRY otherRed{"Red", 0, "", 0, kVisible, 10};
};

using Vector = CPSPropertiesVectorImpl;
using Container = CQVBPSObjectContainer;

std::vector<int32_t> PointsOf(const Vector& vector)
{
    std::vector<int32_t> values;
    for (const Point* point : vector.ItemsOf<Point>())
        values.push_back(point->x);
    return values;
}

TEST(TypedValues, WrittenAsConstructed)
{
    // The hr attributes hold HRESULT numbers, 0 for yes and 1 for no: Init below gets kHidden and
    // kChangeable, and 1 and 0 are written.
    EXPECT_EQ(TextOf(PROP_BOOL()), R"(<PROP_BOOL defValue="true" dwDescrSID="0" dwNameSID="0" hrChangeable="0" )"
                                   R"(hrVisible="0" lType="3" sDescr="" sName="" value="true" />)");
    EXPECT_EQ(TextOf(PROP_ENUM_ENTRY()),
              R"(<PROP_ENUM_ENTRY dwDescrSID="0" dwNameSID="0" hrVisible="1" lValue="0" sDescr="" sName="" />)");
    EXPECT_EQ(TextOf(CPSTemplProp<int64_t>()),
              R"(<CSampleProperty___int64 defValue="0" dwDescrSID="0" dwNameSID="0" hrChangeable="1" hrVisible="1" )"
              R"(maxValue="0" minValue="0" sDescr="" sName="" step="0" value="0" />)");
    EXPECT_EQ(TextOf(CQVBPSPicture()),
              R"(<CQVBPSPicture dwDescrSID="0" dwNameSID="0" hrChangeable="0" hrVisible="0" m_bbPicture="00000000" )"
              R"(m_lHeight="0" m_lWidth="0" m_sType="" sDescr="" sName="" />)");

    PROP_WSTRING text;
    text.Init("name", 1, "about", 2, kHidden, kChangeable, L"now", nullptr);
    EXPECT_EQ(TextOf(text), R"(<PROP_WSTRING bCanNullLength="true" defValue="" dwDescrSID="2" dwNameSID="1" )"
                            R"(hrChangeable="0" hrVisible="1" sDescr="about" sName="name" value="now" />)");
}

TEST(TypedValues, NumbersKeepToTheirRangeAndAlwaysNotify)
{
    Listener listener;
    CPSTemplProp<double> number;
    number.SetOnChangeHandler(&listener);
    // With no limits set, -1 gives S_FALSE instead of a refusal, and the listener hears of it.
    EXPECT_HR(S_FALSE, number.SetValue(-1));

    number.minValue = 8;
    number.maxValue = 80;
    for (const double inside : {80, 8, 8})
        EXPECT_OK(number.SetValue(inside));
    // NaN compares false with both limits, so testing only for below or above would let it pass.
    for (const double outside : {7.9, 80.1, std::nan("")})
        EXPECT_HR(E_INVALIDARG, number.SetValue(outside));
    EXPECT_EQ(number.value, 8);
    // One entry for -1 and three for 80, 8 and 8: a repeated value is announced, a refused one is
    // not.
    EXPECT_EQ(listener.heard, std::vector<CPSDOM*>(4, &number));
}

TEST(TypedValues, FlagsAndTextsNotifyOfRealChangesOnly)
{
    Listener listener;
    PROP_BOOL flag;
    PROP_STRING text;
    flag.SetOnChangeHandler(&listener);
    text.SetOnChangeHandler(&listener);

    // S_FALSE comes back both for the true already held and for the change to false, so the result
    // does not tell whether the flag changed.
    EXPECT_HR(S_FALSE, flag.SetValue(true));
    EXPECT_HR(S_FALSE, flag.SetValue(false));
    EXPECT_HR(S_FALSE, text.SetValue("a"));
    text.bCanNullLength = false;
    EXPECT_OK(text.SetValue("a"));
    EXPECT_HR(E_INVALIDARG, text.SetValue(""));
    EXPECT_EQ(text.GetValue(), "a");
    EXPECT_EQ(listener.heard, (std::vector<CPSDOM*>{&flag, &text}));
}

TEST(ChangeFacet, StaysWithItsObject)
{
    Listener listener;
    PROP_BOOL wired, dependent;
    Point plain;
    // Without a handler the null object does not matter; with one it gives E_POINTER.
    EXPECT_HR(S_FALSE, wired.NotifyChanged(nullptr));
    EXPECT_OK(wired.SetOnChangeHandler(&listener));
    EXPECT_HR(E_POINTER, wired.NotifyChanged(nullptr));
    EXPECT_HR(E_INVALIDARG, wired.AddDependent(&plain));
    EXPECT_OK(wired.AddDependent(&dependent));
    EXPECT_FALSE(dependent.IsIndependent());

    PROP_BOOL copy = wired;
    EXPECT_HR(S_FALSE, copy.NotifyOwnerChanged());
    copy.value = false;
    // Assignment brings over the value false but leaves wired its handler and its one dependent.
    // The E_ABORT below is the listener's answer.
    wired = copy;
    EXPECT_FALSE(wired.value);
    EXPECT_EQ(wired.GetDependentCount(), 1);
    EXPECT_HR(E_ABORT, wired.NotifyOwnerChanged());

    // Null is answered with E_POINTER, yet it removes the handler, so the next notification
    // reaches nobody.
    EXPECT_HR(E_POINTER, wired.SetOnChangeHandler(nullptr));
    EXPECT_HR(S_FALSE, wired.NotifyOwnerChanged());
}

TEST(StaticList, ChoosingNotifiesOnceAndFallsBackToTheDefault)
{
    Listener listener;
    Colours colours;
    colours.GetDependencies()->SetOnChangeHandler(&listener);
    // Value 20 is entry 1, so the SetChoice(1) after it changes nothing and is not announced. The
    // failing calls are silent too.
    EXPECT_OK(colours.SetChoiceByValue(20));
    EXPECT_OK(colours.GetStaticList()->SetChoice(1));
    EXPECT_HR(E_FAIL, colours.SetChoice(3));
    EXPECT_HR(E_FAIL, colours.SetChoice(-1));
    EXPECT_HR(E_FAIL, colours.SetChoiceByValue(30));
    EXPECT_EQ(listener.heard, std::vector<CPSDOM*>{&colours});

    HRESULT source = E_ABORT;
    EXPECT_EQ(colours.GetChoiceValue(&source), 20);
    EXPECT_OK(source);
    // Writing the field skips the range check of SetChoice. Index 3 points past the three entries,
    // so the default supplies 10 and S_FALSE says so.
    colours.dwUserChoice = 3;
    EXPECT_EQ(colours.GetChoiceValue(&source), 10);
    EXPECT_HR(S_FALSE, source);
    colours.dwDefPropIndex = 0xFFFFFFFF;
    EXPECT_EQ(colours.GetChoiceValue(&source), kNoValue);
    EXPECT_HR(E_FAIL, source);
}

TEST(StaticList, FindsAndHidesByName)
{
    Colours colours;
    // The number counts matches from 0, not list positions: match 1 of Red is entry 2, but match 1
    // of the class name is entry 1.
    EXPECT_EQ(colours.GetItemByName("Red", 1, MatchMode::DisplayName), &colours.otherRed);
    EXPECT_EQ(colours.GetItemByName("PROP_ENUM_ENTRY", 1, MatchMode::ClassName), &colours.green);
    EXPECT_FALSE(colours.GetItemByName("Red", 0, MatchMode::ClassName));
    EXPECT_FALSE(colours.GetItemByName("Red", 0, MatchMode(2)));
    EXPECT_HR(E_FAIL, colours.SelectItemByName("Red", 2, MatchMode::DisplayName));
    EXPECT_HR(E_POINTER, colours.SelectItemByName(nullptr, 0, MatchMode::DisplayName));
    EXPECT_OK(colours.SelectItemByName("Red", 1, MatchMode::DisplayName));
    EXPECT_EQ(colours.GetChoice(), 2);

    const auto flags = [&] { return std::vector{colours.red.hrVisible, colours.otherRed.hrVisible}; };
    // By display name only the first match changes; by class name the change reaches otherRed, the
    // third entry; by value it is again only the first match.
    EXPECT_OK(colours.SetItemVisibleByName("Red", false, MatchMode::DisplayName));
    EXPECT_EQ(flags(), (std::vector{kHidden, kVisible}));
    EXPECT_OK(colours.SetItemVisibleByName("PROP_ENUM_ENTRY", false, MatchMode::ClassName));
    EXPECT_EQ(flags(), (std::vector{kHidden, kHidden}));
    EXPECT_OK(colours.SetEntryVisibleByValue(10, true));
    EXPECT_EQ(flags(), (std::vector{kVisible, kHidden}));
    EXPECT_HR(S_FALSE, colours.SetItemChangeableByName("Red", true, MatchMode::DisplayName));
}

TEST(VectorOfStrings, TakesOnlyTerminatedTexts)
{
    CPSVectorOfStrings list;
    // Each text must end with the mark ;A_Z. This gives a and an empty text, while b has no mark
    // and is dropped.
    EXPECT_OK(list.Parse("a;A_Z;A_Zb"));
    EXPECT_EQ(list.strings, (std::vector<std::string>{"a", ""}));
    EXPECT_HR(S_FALSE, list.Parse("a"));
    EXPECT_EQ(list.GetAt(0), "");
}

TEST(PropertiesVector, RenumbersItsItemsAndClampsItsChoices)
{
    Vector vector;
    EXPECT_EQ(TextOf(vector), R"(<CPSPropertiesVectorImpl m_lChoice="-1" m_lDefChoice="-1" m_vsItemsName="" />)");
    EXPECT_HR(E_POINTER, vector.AddItem(nullptr));
    vector.AddItem(std::make_unique<Point>(1));
    vector.AddItem(std::make_unique<Label>());
    vector.AddItem(std::make_unique<Point>(3));
    EXPECT_OK(vector.SetChoice(2));
    EXPECT_HR(E_INVALIDARG, vector.SetChoice(3));
    EXPECT_OK(vector.SetDefaultChoice(1));
    EXPECT_HR(E_FAIL, vector.SetDefaultChoice(3));
    EXPECT_HR(E_INVALIDARG, vector.RemoveItem(3));
    // Label and Point(3) remain and become numbers 0 and 1. The choice of 2 is written as 1, the
    // last index, and the default as -1 after the refused SetDefaultChoice(3).
    EXPECT_OK(vector.RemoveItem(0));
    EXPECT_OK(vector.SelectItemByName(nullptr, 0, MatchMode::ClassName));

    const std::string expected =
        R"(<CPSPropertiesVectorImpl m_lChoice="1" m_lDefChoice="-1" m_vsItemsName="v0000Label;A_Zv0001Point;A_Z">)"
        R"(<v0000Label text="" /><v0001Point x="3" /></CPSPropertiesVectorImpl>)";
    EXPECT_EQ(TextOf(vector), expected);
    EXPECT_EQ(TextOf(*Parsed<Vector>(expected)), expected);
}

TEST(PropertiesVector, AssignmentAppendsCopies)
{
    Vector source, target;
    source.AddItem(std::make_unique<Point>(2));
    source.SetChoice(0);
    source.SetDefaultChoice(0);
    target.AddItem(std::make_unique<Point>(1));
    // The copy of Point(2) goes behind the target's own Point(1). Choice 0 is taken over as a
    // number, so it now means Point(1); the default choice is not taken over.
    target = source;
    source.GetItemAs<Point>(0)->x = 0;
    EXPECT_EQ(PointsOf(target), (std::vector{1, 2}));
    EXPECT_EQ(target.GetChoice(), 0);
    EXPECT_EQ(target.GetDefaultChoice(), -1);
}

TEST(PropertiesVector, ReadsKnownItemsInTheOrderOfTheirNumbers)
{
    // Gone is an unknown class, st and the attribute names are no item names, and v0005Point
    // counts once. Numbers 0, 5 and 9 remain and become 0 to 2; v0009Point has no element and
    // keeps its constructed 7.
    const auto vector = Parsed<Vector>(
        "<CPSPropertiesVectorImpl m_lChoice='7' m_lDefChoice='7' m_vsItemsName='v0005Point;A_Zv0001Gone;A_Zst;A_Z;A_Z"
        "m_lChoice;A_Zm_vsItemsName;A_Zv0000Point;A_Zv0005Point;A_Zv0009Point;A_Z'>"
        "<v0005Point x='5'/><v0001Gone/><v0000Point x='0'/></CPSPropertiesVectorImpl>");
    ASSERT_TRUE(vector);
    // Index 7 fits none of the three items: GetChoice gives -1, yet the written text holds 2, the
    // last index.
    EXPECT_EQ(vector->GetChoice(), -1);
    EXPECT_EQ(vector->GetDefaultChoice(), -1);
    EXPECT_EQ(TextOf(*vector), R"(<CPSPropertiesVectorImpl m_lChoice="2" m_lDefChoice="-1" )"
                               R"(m_vsItemsName="v0000Point;A_Zv0001Point;A_Zv0002Point;A_Z"><v0000Point x="0" />)"
                               R"(<v0001Point x="5" /><v0002Point x="7" /></CPSPropertiesVectorImpl>)");
    EXPECT_FALSE(Parsed<Vector>("<CPSPropertiesVectorImpl m_vsItemsName='v0;A_Z'/>"));
}

TEST(PropertiesVector, RepeatedNamesDoNotMultiplyThroughNesting)
{
    // Each list names its one child twice. Reading the child once per name would double the work
    // at each of 200 levels, so a repeated name must count once.
    const std::string item = "v0000CPSPropertiesVectorImpl";
    const std::string names = " m_vsItemsName='" + Repeated(item + ";A_Z", 2) + "'>";
    const auto vector = Parsed<Vector>("<CPSPropertiesVectorImpl" + names + Repeated("<" + item + names, 200) +
                                       Repeated("</" + item + ">", 200) + "</CPSPropertiesVectorImpl>");
    ASSERT_TRUE(vector);
    EXPECT_EQ(vector->GetCount(), 1);
}

TEST(PropertiesVector, HoldsNoMoreThanItsNamesCanNumber)
{
    Vector vector;
    for (int32_t i = 0; i < Vector::kMaxItems; ++i)
        ASSERT_OK(vector.AddItem(std::make_unique<Point>(i)));
    EXPECT_HR(E_FAIL, vector.AddItem(std::make_unique<Point>()));

    std::string text = TextOf(vector);
    EXPECT_EQ(PointsOf(*Parsed<Vector>(text)), PointsOf(vector));
    // The first v0000 stands in m_vsItemsName, so this adds one name to a list that is already
    // full.
    EXPECT_FALSE(Parsed<Vector>(text.insert(text.find("v0000"), "vxxxxPoint;A_Z")));
}

TEST(ObjectContainer, WritesItsObjectUnderTheClassName)
{
    const std::string empty = R"(<CQVBPSObjectContainer AATypeName="" />)";
    const std::string full = R"(<CQVBPSObjectContainer AATypeName="Point"><Point x="4" /></CQVBPSObjectContainer>)";
    Container container;
    EXPECT_EQ(TextOf(container), empty);
    EXPECT_OK(container.SetObject(std::make_unique<Point>(4)));
    // The source is the container's own object, so the copy must be made before the old object is
    // released.
    EXPECT_OK(container.SetObjectCopy(container.GetObject()));
    const Container copy = container;

    // The refusal also empties the container, while the copy taken before keeps a Point of its
    // own.
    EXPECT_HR(E_INVALIDARG, container.SetObject(std::make_unique<Nameless>()));
    EXPECT_EQ(TextOf(container), empty);
    EXPECT_EQ(TextOf(copy), full);
    EXPECT_EQ(Parsed<Container>(full)->GetObjectAs<Point>()->x, 4);
    EXPECT_FALSE(copy.GetObjectAs<Label>());
}

TEST(ObjectContainer, SurvivesAnyTypeName)
{
    const auto textFor = [](const std::string& name) {
        return "<CQVBPSObjectContainer AATypeName=\"" + name + "\" />";
    };
    // An unknown type name yields no object but is kept, so writing gives the same text back.
    for (const char* unknown : {"Gone", "AB", "AATypeName"})
        EXPECT_EQ(TextOf(*Parsed<Container>(textFor(unknown))), textFor(unknown));
    EXPECT_EQ(Parsed<Container>(textFor("Point"))->GetObjectAs<Point>()->x, 7);
    EXPECT_FALSE(Parsed<Container>(textFor("CQVBPSObjectContainer"))->GetObjectAs<Container>()->GetObject());
}

} // namespace
