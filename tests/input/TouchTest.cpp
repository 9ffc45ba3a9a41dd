#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

using eng::Input;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

namespace {

struct TouchFixture : ::testing::Test {
  eng::Harness harness;

  std::vector<TouchPhase> Phases() const {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::Touches()) out.push_back(t.phase);
    return out;
  }
};

TEST_F(TouchFixture, OneFingerGoesThroughBeganMovedStationaryEnded) {
  harness.PressTouch({100, 200});
  harness.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

  harness.MoveTouch({110, 190});
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));

  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  harness.ReleaseTouch({120, 190});
  harness.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 190));

  harness.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

} // namespace
