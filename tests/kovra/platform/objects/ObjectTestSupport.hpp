#pragma once
// Shared by the game-world tests: layers, a few small object classes and a fixture that starts
// every test from an empty world (no ids, no joints, nothing parked).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"

namespace worldtest {

// A plain level object whose content is a w by h box at (dx, dy) of its origin, and whose
// update runs a test's action.
class Crate : public KP_GameObject {
  KOVRA_CLASS("game.objects::Crate", KP_GameObject)
 public:
  double dx = 0, dy = 0, w = 20, h = 10;
  int viewsBuilt = 0;
  int updates = 0;
  std::function<void(Crate&)> onUpdate;
  std::function<void(Crate&)> onDestroy;
  std::vector<std::string>* journal = nullptr;

  void update() override {
    ++updates;
    if (journal) journal->push_back(name());
    if (onUpdate) onUpdate(*this);
  }
  void destructor() override {
    if (!destroyed() && onDestroy) std::exchange(onDestroy, nullptr)(*this);
    KP_GameObject::destructor();
  }

 protected:
  void createView() override {
    ++viewsBuilt;
    KP_SpriteView* box = createSpriteView(viewtest::kBox);  // 20 x 10, pivot at its centre
    box->setScaleX(w / 20);
    box->setScaleY(h / 10);
    box->setX(dx + w / 2);
    box->setY(dy + h / 2);
  }
};

// Builds and adopts a constructed crate at (x, y) with its bounds refreshed.
inline Crate* crate(KP_Layer& layer, const std::string& name, double x = 0, double y = 0, double w = 20,
                    double h = 10) {
  Crate* c = KP_GameObject::make<Crate>();
  c->w = w;
  c->h = h;
  c->setName(name);
  c->constructor(&layer);
  c->setPosition(x, y);
  return c;
}

// Every test starts and ends with an empty world on the display-list back end.
class World : public testing::Test {
 protected:
  void SetUp() override {
    KP_GameObject::clearIDs();
    KP_Joint::clearIDs();
    KP_WorldStore::releaseParked();
  }
  void TearDown() override {
    KP_WorldStore::destroyAll();
    KP_GameObject::clearIDs();
    KP_Joint::clearIDs();
  }

  viewtest::BackEnd backEnd{false};
  KP_Layer layer{"Dynamic_Front", "objects"};
};

using viewtest::errorOf;

}  // namespace worldtest
