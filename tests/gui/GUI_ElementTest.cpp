// The fields every element shares and the class-wide element storage of the kinds.
#include <allegro.h>
#include <gtest/gtest.h>

#include <map>

#include "gui/Font.h"
#include "gui/GUI_Area.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Element.h"
#include "gui/GUI_Manager.h"

namespace {

// An area that counts its deletions, placed in the area storage by hand.
class CountedArea : public GUI_Area {
 public:
  // Deletions are counted per identifier in a static map, so a test can still check them after the
  // object is gone.
  explicit CountedArea(const std::string& id) : GUI_Area(0, 0, 1, 1, id) {}
  ~CountedArea() override { ++deletions[getID()]; }
  static std::map<std::string, int> deletions;
};
std::map<std::string, int> CountedArea::deletions;

// The area is put straight into the area storage instead of through create, so the storage
// functions handle it like any stored area.
CountedArea* storedCountedArea(const std::string& id) {
  auto* area = new CountedArea(id);
  GUI_Area::elementStorage.push_back(area);
  return area;
}

class ElementStorage : public testing::Test {
 protected:
  // The counts are cleared before each test, and TearDown empties every storage afterwards.
  void SetUp() override { CountedArea::deletions.clear(); }
  void TearDown() override { GUI_Manager::destroyAllElements(); }
};

}  // namespace

TEST(GUI_Element, StartsWithTheDocumentedDefaults) {
  GUI_Area area(5, 6, 7, 8, "id");
  EXPECT_EQ(0, area.getFlags());
  EXPECT_EQ(1, area.getBorder());
  EXPECT_EQ("", area.getText());
  EXPECT_EQ(nullptr, area.getBitmap());
  EXPECT_EQ(nullptr, area.getFont());
  EXPECT_EQ(Color(), area.getTextColor());
  EXPECT_EQ(Color(), area.getColor4());
  EXPECT_EQ(Gradient(), area.getGradient2());
  EXPECT_EQ(GUI_Element::STATE_NORMAL, area.getState());
  EXPECT_EQ("id", area.getID());
  // setDimensions takes x, y, width and height in that order.
  area.setDimensions(1, 2, 3, 4);
  EXPECT_EQ(1, area.getX());
  EXPECT_EQ(2, area.getY());
  EXPECT_EQ(3, area.getWidth());
  EXPECT_EQ(4, area.getHeight());
}

TEST(GUI_Element, TransparencyIsKeptInPercent) {
  GUI_Area area(0, 0, 1, 1, "a");
  // Values are held to 0..100, the same rule as the button's texture strength.
  const struct { int given, kept; } cases[] = {{-1, 0}, {0, 0}, {55, 55}, {100, 100}, {150, 100}};
  for (const auto& c : cases) {
    area.setTransparency(c.given);
    EXPECT_EQ(c.kept, area.getTransparency()) << c.given;
  }
}

// The rectangle is half open: x runs from 10 up to 39 and y from 20 up to 59, so x + w and y + h
// lie outside.
TEST(GUI_Element, ContainsItsRectangleWithoutTheFarEdges) {
  GUI_Area area(10, 20, 30, 40, "a");
  EXPECT_TRUE(area.contains(10, 20));
  EXPECT_TRUE(area.contains(39, 59));
  EXPECT_FALSE(area.contains(40, 30));
  EXPECT_FALSE(area.contains(20, 60));
  EXPECT_FALSE(area.contains(9, 30));
}

TEST(GUI_Element, DrawsWithAllegrosFontUnlessItsOwnFontHoldsOne) {
  GUI_Area area(0, 0, 1, 1, "a");
  EXPECT_EQ(font, area.drawingFont());
  Font empty;
  // A Font with nothing loaded still falls back to Allegro's global font.
  area.setFont(&empty);
  EXPECT_EQ(font, area.drawingFont());
}

TEST_F(ElementStorage, CreateStoresInCreationOrderAndDestroyKeepsTheRest) {
  GUI_Area* a = GUI_Area::create(0, 0, 1, 1, "a");
  GUI_Area* b = GUI_Area::create(0, 0, 1, 1, "b");
  GUI_Area* c = GUI_Area::create(0, 0, 1, 1, "c");
  // create appends, so the storage lists elements in creation order.
  EXPECT_EQ((std::vector<GUI_Area*>{a, b, c}), GUI_Area::elementStorage);
  GUI_Area::destroy(b);
  EXPECT_EQ((std::vector<GUI_Area*>{a, c}), GUI_Area::elementStorage);
  // Destroying null changes nothing in the storage.
  GUI_Area::destroy(nullptr);
  EXPECT_EQ(2u, GUI_Area::elementStorage.size());
}

TEST_F(ElementStorage, DestroyDeletesAnElementThatWasNeverStored) {
  storedCountedArea("kept");
  auto* loose = new CountedArea("loose");
  // An element that is not in the storage is still deleted, and the stored one stays.
  GUI_Area::destroy(loose);
  EXPECT_EQ(1, CountedArea::deletions["loose"]);
  EXPECT_EQ(1u, GUI_Area::elementStorage.size());
}

TEST_F(ElementStorage, DestroyAllDeletesEachElementOnceAndEmptiesTheList) {
  for (const char* id : {"a", "b", "c"}) storedCountedArea(id);
  GUI_Area::destroyAll();
  EXPECT_TRUE(GUI_Area::elementStorage.empty());
  EXPECT_EQ((std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}), CountedArea::deletions);
  // Once the list is empty, a second call deletes nothing, so each count stays at one.
  GUI_Area::destroyAll();
  EXPECT_EQ(1, CountedArea::deletions["a"]);
}

TEST_F(ElementStorage, ManagerDestroysEveryKind) {
  storedCountedArea("area");
  GUI_Button::create(0, 0, 10, 10, "b", "button");
  GUI_CheckBox::create(0, 0, 10, "c", false, "check");
  // The manager empties the storage of all three kinds and deletes the hand-stored area once.
  GUI_Manager::destroyAllElements();
  EXPECT_EQ(1, CountedArea::deletions["area"]);
  EXPECT_TRUE(GUI_Area::elementStorage.empty());
  EXPECT_TRUE(GUI_Button::elementStorage.empty());
  EXPECT_TRUE(GUI_CheckBox::elementStorage.empty());
}
