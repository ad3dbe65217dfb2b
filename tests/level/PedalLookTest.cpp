// Every mode draws its on-screen pedals and steering buttons alike: the rounded "pedal" picture
// in one tint, so a player who learnt the controls in parking finds the same ones offroad.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gb::test {
namespace {

// Gathers the look of the pedals from the two HUD scene files and compares them as plain JSON,
// without running the game. CollectPedals walks each object tree and adds one PedalLook for each
// object with a PedalButton; the test then checks the whole list, using the file and object name
// to say which one differs.
struct PedalLook {
  std::string where, sprite, color;
};

void CollectPedals(const nlohmann::json& object, const std::string& file,
                   std::vector<PedalLook>& out) {
  // Stands in for a missing list, so the references below bind without copying.
  static const nlohmann::json kNone = nlohmann::json::array();
  const nlohmann::json& components = object.contains("components") ? object["components"] : kNone;
  const nlohmann::json& children = object.contains("children") ? object["children"] : kNone;
  const nlohmann::json* image = nullptr;
  bool pedal = false;
  for (const nlohmann::json& c : components) {
    // The search runs to the end because the image may come before or after the button; the last
    // Image counts.
    if (c.value("type", "") == "Image") image = &c;
    pedal = pedal || c.value("type", "") == "PedalButton";
  }
  if (pedal)
    out.push_back({file + ": " + object.value("name", "?"), image ? image->value("sprite", "") : "",
                   image ? image->value("color", "") : ""});
  for (const nlohmann::json& child : children) CollectPedals(child, file, out);
}

TEST(PedalLook, ParkingAndOffroadPedalsShareOneStyle) {
  std::vector<PedalLook> pedals;
  for (const char* file : {"scenes/parking/hud.json", "scenes/offroad/hud.json"}) {
    std::ifstream in(std::string(GEARBAY_DATA_DIR) + "/" + file);
    ASSERT_TRUE(in) << file;
    nlohmann::json scene = nlohmann::json::parse(in);
    size_t before = pedals.size();
    for (const nlohmann::json& object : scene["objects"]) CollectPedals(object, file, pedals);
    // Counted per file, so one HUD can't make up for pedals missing in the other.
    EXPECT_GE(pedals.size() - before, 4u) << file << ": gas, brake and two steering buttons";
  }
  for (const PedalLook& p : pedals) {
    EXPECT_EQ(p.sprite, "pedal") << p.where;
    // Compared with the first pedal found, not a fixed colour, so the tint may change as long as
    // it changes everywhere.
    EXPECT_EQ(p.color, pedals.front().color) << p.where;
  }
}

}  // namespace
}  // namespace gb::test
