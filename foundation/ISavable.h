#pragma once
// A participant of one save file. `T` is the file's marker interface.
template <typename T>
class SaveDict;

template <typename T>
class ISavable {
 public:
  virtual ~ISavable() = default;
  // `writeToThis` is empty when handed over; keep no reference to it.
  virtual void SaveToSaveDict(SaveDict<T>& writeToThis) = 0;
  // Empty for a new game, a participant missing from the file, or a file that failed its
  // integrity check, so every read needs a default.
  virtual void LoadFromSaveDict(SaveDict<T>& readFromThis) = 0;
};
