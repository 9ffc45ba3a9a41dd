// Scripts that look for a kind of component every frame keep what they found between changes of
// the scene's objects: at every moment they must answer what a fresh search of the scene answers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CachedFinds.h"
#include "engine/testing/Harness.h"

namespace {

// The search is for Marker, so the derived SpecialMarker checks that kept finds treat subtypes as
// the scene's own search does.
class Marker : public eng::Component {};
class SpecialMarker : public Marker {};

// One step of the scene's story; the text names the step in a failure message.
struct Change {
  const char* what;
  std::function<void()> make;
};

// The same finds object lives through all the changes, and each change starts from the scene the
// previous one left, so their order matters.
TEST(CachedFindsTest, AKeptFindAnswersAsAFreshSearchThroughEveryChangeOfTheScene) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  CachedFinds<Marker> finds;
  eng::SceneObject* first = scene.CreateObject("First");
  first->AddComponent<Marker>();
  eng::SceneObject* parent = scene.CreateObject("Parent");
  eng::SceneObject* second = scene.CreateObject("Second", &parent->GetTransform());
  second->AddComponent<Marker>();
  // Filled in by a later change; the lambdas capture it by reference, so the last one sees the
  // object made by then.
  eng::SceneObject* third = nullptr;

  const Change changes[] = {
      {"as built", [] {}},
      {"the first switched off", [&] { first->SetActive(false); }},
      {"the second's parent switched off", [&] { parent->SetActive(false); }},
      {"both back on", [&] { first->SetActive(true); parent->SetActive(true); }},
      {"a third made, with two markers", [&] {
         // Two matching components on one object: the full list must agree on both, and First on
         // which comes first.
         third = scene.CreateObject("Third");
         third->AddComponent<SpecialMarker>();
         third->AddComponent<Marker>();
       }},
      {"the first about to go", [&] { scene.Destroy(first); }},
      {"the first gone at the frame's end", [&] { harness.Step(); }},
      {"the second moved out from under its parent", [&] { second->GetTransform().SetParent(nullptr); }},
      {"the second's parent switched on and off", [&] { parent->SetActive(true); parent->SetActive(false); }},
      {"a marker on an object made switched off", [&] {
         // The object is already off when its marker arrives, so the change is an added component
         // rather than a switch.
         eng::SceneObject* off = scene.CreateObject("Off");
         off->SetActive(false);
         off->AddComponent<Marker>();
       }},
      {"every marked object switched off", [&] { second->SetActive(false); third->SetActive(false); }},
  };
  // Reused from pass to pass, so All must replace the contents; appending would break the
  // comparison from the second pass on.
  std::vector<Marker*> all;
  for (const Change& change : changes) {
    change.make();
    EXPECT_EQ(finds.First(scene), scene.FindObjectOfType<Marker>()) << change.what;
    finds.All(scene, all);
    EXPECT_EQ(all, scene.FindObjectsOfType<Marker>()) << change.what;
  }
}

} // namespace
