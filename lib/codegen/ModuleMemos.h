// What the module being written has shown once and shows the same wherever
// it shows it again: the texts of its comments' arguments and return types,
// and the renderings of its documentation texts. One set for each module,
// made at the first question (`CodeGen::moduleMemos`); entries added by a
// run that fails stay, as they are true all the same.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/Hash.h"
#include "load/API.h"

namespace corvane {

// The texts that showed arguments in the comments of the module being
// written, by argument: a type's callables share most of their arguments
// (its instance, its common parameters, with their documentation), and
// showing one costs far more than finding it here.
class ShownArguments {
 public:
  struct Shown {
    // The argument's record in a comment's list of arguments (see
    // `genCallableComment`), once asked for: none when it does not stand
    // alone there.
    bool recordKnown = false;
    std::optional<std::string> record;
    // Its type, as a foreign import's comment shows it, once asked for.
    std::optional<std::string> type;
  };
  // The entry of `arg`, made empty at the first question. Entries stay
  // where they are while the table lives.
  Shown& of(const Arg& arg);

 private:
  static std::size_t hashOf(const Arg& arg);
  std::unordered_multimap<std::size_t, std::pair<Arg, Shown>> entries_;
};

// The "returnType" lines of the comments of the module being written, by
// type: a module's callables return few distinct types (a gboolean, the
// module's own type, a string), and laying one out costs far more than
// finding it here.
class ShownReturnTypes {
 public:
  struct Shown {
    bool known = false;
    // The comment's one line, once asked for: none when the type's block
    // takes more than one line.
    std::optional<std::string> line;
  };
  // The entry of `type`, made empty at the first question. Entries stay
  // where they are while the table lives.
  Shown& of(const Type& type) { return entries_[type]; }

 private:
  std::map<Type, Shown> entries_;
};

// The renderings of documentation texts in the module being written, by
// text: the callables of a type share many of their texts ("a #GtkWidget",
// "%TRUE on success"), and a text's rendering is the same wherever the
// module writes it.
class RenderedDocs {
 public:
  // The rendering of `text`, made by `render(text)` at the first question.
  // Entries stay where they are while the table lives.
  template <class Render>
  const std::string& of(std::string_view text, Render&& render) {
    if (auto it = entries_.find(text); it != entries_.end()) return it->second;
    std::string rendered = render(text);
    return entries_.emplace(std::string(text), std::move(rendered)).first->second;
  }

 private:
  struct TextHash {
    using is_transparent = void;
    // The length and the two ends: texts that agree there are told apart
    // by comparison, and most texts are met once, so hashing all of each
    // would cost more than it saves.
    std::size_t operator()(std::string_view text) const {
      constexpr std::size_t kEnd = 16;
      if (text.size() <= 2 * kEnd) return mixText(0, text);
      return mixText(mixText(0, text.substr(0, kEnd)), text.substr(text.size() - kEnd));
    }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> entries_;
};

// The memo tables of one module.
struct ModuleMemos {
  ShownArguments shownArguments;
  ShownReturnTypes shownReturnTypes;
  RenderedDocs renderedDocs;
};

}  // namespace corvane
