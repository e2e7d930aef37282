// The class library's object root and the two collections the report
// library keeps: the object array and the word-keyed map.  Neither
// collection owns what it holds.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "win16/windows.h"

namespace win16 {

class CObject {
 public:
  virtual ~CObject() = default;

 protected:
  CObject() = default;
};

class CObArray : public CObject {
 public:
  int GetSize() const { return static_cast<int>(slots_.size()); }
  // Grows with empty slots or shrinks; the objects are not deleted.
  void SetSize(int size) { slots_.resize(static_cast<std::size_t>(size), nullptr); }
  CObject* GetAt(int index) const { return slots_[static_cast<std::size_t>(index)]; }
  void SetAt(int index, CObject* object) { slots_[static_cast<std::size_t>(index)] = object; }
  void RemoveAll() { slots_.clear(); }

 private:
  std::vector<CObject*> slots_;
};

class CMapWordToOb : public CObject {
 public:
  explicit CMapWordToOb(int blockSize = 10) { map_.reserve(static_cast<std::size_t>(blockSize)); }
  bool Lookup(WORD key, CObject*& value) const {
    auto found = map_.find(key);
    if (found == map_.end()) return false;
    value = found->second;
    return true;
  }
  void SetAt(WORD key, CObject* value) { map_[key] = value; }
  bool RemoveKey(WORD key) { return map_.erase(key) != 0; }
  std::vector<WORD> Keys() const {
    std::vector<WORD> keys;
    for (const auto& entry : map_) keys.push_back(entry.first);
    return keys;
  }

 private:
  std::unordered_map<WORD, CObject*> map_;
};

}  // namespace win16
