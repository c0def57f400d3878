/*
 * Calls the static throwers of KP_CoreErrors from a table and compares the message of the KP_Error
 * that each one raises. The table holds the bare texts, and the common "CORE_ERROR: " prefix is
 * added at the comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kovra/platform/errors/KP_CoreErrors.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

namespace {

TEST(CoreErrors, EachThrowerThrowsItsExactText) {
  // The texts are compared letter for letter, uneven full stops included. screenError() and
  // windowError() take a name and so need a lambda, but the name does not show up in the message.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {KP_CoreErrors::noLayerError, "There is no registered layer with this name."},
      {KP_CoreErrors::layerExist, "The layer with this name is already exist."},
      {KP_CoreErrors::noLayerIndexError, "There is no registered layer with this index"},
      {KP_CoreErrors::cannotCreateRoom, "blah"},
      {KP_CoreErrors::roomIsNotEmpty, "blah"},
      {KP_CoreErrors::layerMaterial, "You can use only one material in layer."},
      {KP_CoreErrors::roomIsEmpty, "Room is empty"},
      {KP_CoreErrors::cameraPositionError, "Camera position error"},
      {KP_CoreErrors::cameraSizeError, "Unable to change camera size."},
      {KP_CoreErrors::materialError, "Material error."},
      {KP_CoreErrors::abstractClassError, "Abstract class error."},
      {KP_CoreErrors::coreClassError, "Core class error."},
      {KP_CoreErrors::faderError, "Fader error."},
      {[] { KP_CoreErrors::screenError("levels"); }, "Screen error."},
      {[] { KP_CoreErrors::windowError("pause"); }, "Window error."},
      {KP_CoreErrors::screenManagerError, "screenManagerError"},
      {KP_CoreErrors::settingsClassError, "You can't use the constructor. Use method getSettings()."},
  };
  for (const auto& [thrower, text] : cases) {
    try {
      thrower();
      // Reached only when a thrower returns normally. The failure is not fatal, so the remaining
      // entries still run.
      ADD_FAILURE() << "no error for " << text;
    } catch (const KP_Error& error) {
      EXPECT_EQ(std::string(error.what()), "CORE_ERROR: " + text);
    }
  }
}

}  // namespace
