#pragma once
// The record of one save interface: collects every registered participant of `T` into one JSON
// object keyed by class name, and hands each its dictionary back on load. The save text is
// parsed once, when a decoded record is checked, and that value serves the load that follows.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/SaveFile.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "platform/core/Log.h"
#include "platform/net/JsonObjectBuilder.h"
#include "platform/net/JsonRead.h"

template <typename T>
class TypedSaveFile : public SaveFile {
 public:
  // Takes each participant's instance as it is now; an absent one is skipped for as long as
  // this record lives.
  void SetupSavables() override {
    participants_.clear();
    for (auto& entry : SaveFileParticipants<T>::All()) {
      T* instance = entry.instance ? entry.instance() : nullptr;
      participants_.push_back({entry.className, entry.instance, instance});
    }
  }

  std::optional<std::string> GetSaveString() override {
    // Room for every entry ahead: growing, the object would copy each dictionary again.
    platform::Json outer = platform::JsonObjectBuilder::WithRoom(participants_.size());
    try {
      for (auto& p : participants_) {
        T* instance = Live(p);
        if (!instance) continue;
        SaveDict<T> dict;
        instance->SaveToSaveDict(dict);
        outer[p.className] = std::move(dict).TakeJson();
      }
    } catch (...) {
      auto failure = std::current_exception();
      platform::LogError("Save", ExceptionHandlerScript::Describe(failure));
      ExceptionHandlerScript::HandleException(
          "(TypedSsaveFile.GetSaveString) " + ExceptionHandlerScript::Message(failure),
          ExceptionHandlerScript::CurrentStackTrace());
      return std::nullopt;
    }
    // The text is usually about as long as the last one.
    return Serialize(outer, saveString.size() + saveString.size() / 16);
  }

  // A failing participant stops the pass: the ones after it keep their state.
  void LoadSaveString() override {
    std::string current;
    try {
      SetupSavables();
      SaveDict<T> outer = TakeParsed();
      for (auto& p : participants_) {
        T* instance = Live(p);
        if (!instance) continue;
        current = p.className;
        SaveDict<T> dict = outer.TakeDict(p.className);
        instance->LoadFromSaveDict(dict);
      }
    } catch (...) {
      loadFailed_ = true;
      Report("(TypedSsaveFile.LoadSaveString - " + current + ") ", std::current_exception());
    }
  }

  // The whole parsed dictionary without touching any participant; nullopt on failure.
  std::optional<SaveDict<T>> GetSaveDict() {
    try {
      return TakeParsed();
    } catch (...) {
      Report("(TypedSaveFile.GetSaveDict - ) ", std::current_exception());
      return std::nullopt;
    }
  }

  std::size_t ParticipantCount() const { return participants_.size(); }

 protected:
  bool ParseSaveString(std::string& problem) override {
    parsed_.reset();
    std::optional<platform::Json> value = ReadSaveText(saveString, problem);
    if (!value) return false;
    parsed_ = Parsed{saveString, std::move(*value)};
    return true;
  }

 private:
  struct Participant {
    std::string className;
    typename SaveFileParticipants<T>::Accessor accessor;
    T* instance;
  };

  // The instance taken at setup, as long as the accessor still returns it (a destroyed one is
  // never touched).
  static T* Live(const Participant& p) {
    if (!p.instance || !p.accessor) return nullptr;
    return p.accessor() == p.instance ? p.instance : nullptr;
  }

  // The text the value was parsed from is kept to tell whether saveString changed since.
  struct Parsed {
    std::string text;
    platform::Json value;
  };

  SaveDict<T> TakeParsed() {
    std::optional<Parsed> kept = std::move(parsed_);
    parsed_.reset();
    if (kept && kept->text == saveString) return SaveDict<T>(std::move(kept->value));
    return Parse(saveString);
  }

  // Depth and size included: a text that does not read as one JSON object is refused before
  // any value is built.
  static std::optional<platform::Json> ReadSaveText(const std::string& text, std::string& problem) {
    if (text.empty()) return platform::Json::object();
    std::optional<platform::Json> value = platform::ReadJson(text, &problem);
    if (value && !value->is_object()) {
      problem = "not a JSON object";
      return std::nullopt;
    }
    return value;
  }

  static SaveDict<T> Parse(const std::string& text) {
    std::string problem;
    std::optional<platform::Json> value = ReadSaveText(text, problem);
    if (!value) throw std::runtime_error("the save text does not read: " + problem);
    return SaveDict<T>(std::move(*value));
  }

  static void Report(const std::string& prefix, const std::exception_ptr& failure) {
    std::string message = ExceptionHandlerScript::Message(failure);
    std::string stack = ExceptionHandlerScript::CurrentStackTrace();
    ExceptionHandlerScript::HandleException(prefix + message, stack);
    platform::LogError("Save", "Failed to load save file: " + message + " : " + stack);
  }

  std::vector<Participant> participants_;
  std::optional<Parsed> parsed_;
};
