#pragma once
// The record of one save interface: collects every registered participant of `T` into one JSON
// object keyed by class name, and hands each its dictionary back on load.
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
    SaveDict<T> outer;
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
    return Serialize(outer.AsJson());
  }

  // A failing participant stops the pass: the ones after it keep their state.
  void LoadSaveString() override {
    std::string current;
    try {
      SetupSavables();
      SaveDict<T> outer = Parse(saveString);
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
      return Parse(saveString);
    } catch (...) {
      Report("(TypedSaveFile.GetSaveDict - ) ", std::current_exception());
      return std::nullopt;
    }
  }

  std::size_t ParticipantCount() const { return participants_.size(); }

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

  static SaveDict<T> Parse(const std::string& text) {
    if (text.empty()) return SaveDict<T>();
    platform::Json parsed = platform::Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      throw std::runtime_error("the save text is not a JSON object");
    }
    return SaveDict<T>(std::move(parsed));
  }

  static void Report(const std::string& prefix, const std::exception_ptr& failure) {
    std::string message = ExceptionHandlerScript::Message(failure);
    std::string stack = ExceptionHandlerScript::CurrentStackTrace();
    ExceptionHandlerScript::HandleException(prefix + message, stack);
    platform::LogError("Save", "Failed to load save file: " + message + " : " + stack);
  }

  std::vector<Participant> participants_;
};
