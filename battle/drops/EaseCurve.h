#pragma once
// An ease curve of keys (time, value, tangent) joined by cubic Hermite pieces; each key's in- and
// out-tangents are equal. Times outside the keys take the end values.
#include <initializer_list>
#include <vector>

class EaseCurve {
 public:
  struct Key {
    float time, value, tangent;
  };

  EaseCurve() = default;
  EaseCurve(std::initializer_list<Key> k);
  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
  // Times never falling (as in every curve drawn on a timeline): a point past the last inner key
  // lies in the last piece without walking the others. Evaluated every frame for every coin in
  // flight.
  bool rising_ = true;
};
