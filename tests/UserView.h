// The user's view of a generated namespace: a module that asserts, for
// every object and interface type, what a user's labels on a value of the
// type need of it. A package's own modules leave their `Is…` constraints to
// their callers, so type-checking them does not test the parent-type lists
// that decide those constraints; this module does, as a user's code would.
//
// For each type T of the namespace (a module below "Objects" or
// "Interfaces") it reads the lists the overloading layer declares: the
// method-resolution family, the attribute list and the signal list. Each
// entry that belongs to another type O (its info type is qualified by O's
// module alias) needs T to be of O's class `IsO`, as the method's
// overloaded-method instance and the signal's owner demand: the module
// asserts `IsO T` once per such O. Each attribute label is resolved as a
// user's `#label` is, through the attribute list to its info type, whose
// base-type constraint T must meet (unless the attribute allows no
// operation: the placeholder of a property that could not be bound, whose
// use is meant to fail).
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "HaskellParse.h"

namespace corvane::test {

// The user view of a namespace: the module that stands for it
// ("UserView.Gtk"), which imports a module per type ("UserView.Gtk.Button",
// so that GHC checks them in parallel), and the module of the checks they
// share ("UserView.Check").
struct UserView {
  std::string module;
  std::vector<ModuleText> files;  // relative to the folder of the view's modules
  std::size_t types = 0;          // object and interface types read
  std::size_t assertions = 0;     // class and attribute assertions written
};

namespace userview {

// What one type's module declares for a user.
struct TypeLists {
  std::string alias;   // the alias its module is imported as: "Gtk.Actionable"
  std::string name;    // "Actionable"
  std::string module;  // "GI.Gtk.Interfaces.Actionable"
  std::map<std::string, std::string> imports;  // alias -> module, as the module imports them
  std::vector<std::pair<std::string, std::string>> methods;     // label, info type
  std::vector<std::pair<std::string, std::string>> attributes;  // label, info type
  std::vector<std::pair<std::string, std::string>> signals;     // label, info type
};

// The entries of a type-level list of labels and info types, as the
// generated lists write them on one line: '("label", Info), ...
inline std::vector<std::pair<std::string, std::string>> listEntries(const std::string& line) {
  static const std::regex entry(R"re('\("([^"]*)", ([^)]+)\))re");
  std::vector<std::pair<std::string, std::string>> out;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), entry);
       it != std::sregex_iterator(); ++it)
    out.emplace_back((*it)[1].str(), (*it)[2].str());
  return out;
}

// Reads the lists of the type whose module is `file` ("GI/Gtk/Interfaces/
// Actionable.hs"); nothing when the file is not a type's module.
inline bool readTypeLists(const ModuleText& file, TypeLists& out) {
  static const std::regex path(R"(GI/([^/]+)/(Objects|Interfaces)/([^/]+)\.hs)");
  std::smatch m;
  if (!std::regex_match(file.file, m, path)) return false;
  out.name = m[3].str();
  out.alias = m[1].str() + "." + out.name;
  out.module = "GI." + m[1].str() + "." + m[2].str() + "." + out.name;
  static const std::regex import(R"(^import (?:\{-# SOURCE #-\} )?qualified (GI\.\S+) as (\S+)$)");
  const std::regex method("^ +Resolve" + out.name + "Method \"([^\"]*)\" o = (\\S+)$");
  const std::string attributes = "type " + out.name + "AttributeList = ";
  const std::string signals = "type " + out.name + "SignalList = ";
  std::size_t start = 0;
  while (start < file.text.size()) {
    std::size_t end = file.text.find('\n', start);
    if (end == std::string::npos) end = file.text.size();
    const std::string line = file.text.substr(start, end - start);
    start = end + 1;
    std::smatch lm;
    if (std::regex_match(line, lm, import)) {
      out.imports.emplace(lm[2].str(), lm[1].str());
    } else if (line.starts_with(" ") && std::regex_match(line, lm, method)) {
      out.methods.emplace_back(lm[1].str(), lm[2].str());
    } else if (line.starts_with(attributes)) {
      out.attributes = listEntries(line);
    } else if (line.starts_with(signals)) {
      out.signals = listEntries(line);
    }
  }
  return true;
}

// The alias of the module that declares an info type, "" for one of the
// type's own module.
inline std::string ownerAlias(const std::string& info) {
  const std::size_t dot = info.rfind('.');
  return dot == std::string::npos ? "" : info.substr(0, dot);
}

inline std::string haskellString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace userview

namespace userview {

inline const char* kPragmas =
    "{-# LANGUAGE ImplicitPrelude, AllowAmbiguousTypes, DataKinds, KindSignatures #-}\n"
    "{-# LANGUAGE TypeApplications, TypeFamilies, ConstraintKinds, RankNTypes #-}\n"
    "{-# LANGUAGE UndecidableInstances, PolyKinds #-}\n";

// The checks every type's module makes. The classes and families of
// attribute information they name are the stand-in's own (its Internal
// modules): the run-time library is not known to export them by those
// names, and generated code never names them so.
inline std::string checkModule() {
  return std::string(kPragmas) +
         "-- The checks of the user views: what a user's labels on a value of a\n"
         "-- type need of it.\n"
         "module UserView.Check (isA, attribute) where\n\n"
         "import Data.Kind (Constraint, Type)\n"
         "import GHC.TypeLits (Symbol)\n"
         "import qualified Data.GI.Base.Internal.Attributes as A\n"
         "import qualified Data.GI.Base.Internal.Overloading as O\n\n"
         "-- | Holds when the type is of the class.\n"
         "isA :: forall (c :: Type -> Constraint) (t :: Type). c t => ()\n"
         "isA = ()\n\n"
         "-- | Holds when the label names an attribute of the type whose base-type\n"
         "-- constraint the type meets, as a user's label needs; an attribute that\n"
         "-- allows no operation (the placeholder of a property that could not be\n"
         "-- bound) is meant to fail where it is used, and is only resolved.\n"
         "attribute ::\n"
         "  forall (label :: Symbol) (t :: Type) info.\n"
         "  (O.HasAttributeList t, info ~ O.ResolveAttribute label t, A.AttrInfo info,\n"
         "   Needs (A.AttrAllowedOps info) (A.AttrBaseTypeConstraint info t)) => ()\n"
         "attribute = ()\n\n"
         "type family Needs (ops :: [A.AttrOpTag]) (c :: Constraint) :: Constraint where\n"
         "  Needs '[] c = ()\n"
         "  Needs ops c = c\n";
}

}  // namespace userview

// The user view of the namespace whose module files are `files` (those of
// the namespace's types among them; other files are passed over), named
// after the namespace's top module component `top` ("Gtk").
inline UserView userView(const std::string& top, const std::vector<ModuleText>& files) {
  using namespace userview;
  UserView view;
  view.module = "UserView." + top;
  view.files.push_back({"UserView/Check.hs", checkModule()});
  std::string entry = std::string(kPragmas) +
                      "-- What a user's labels need of the object and interface types of the\n"
                      "-- namespace, a module per type.\n"
                      "module " +
                      view.module + " (userView) where\n\n";
  std::string list;
  for (const ModuleText& f : files) {
    TypeLists t;
    if (!readTypeLists(f, t)) continue;
    ++view.types;
    const std::string part = view.module + "." + t.name;
    std::map<std::string, std::string> imports{{t.alias, t.module}};  // alias -> module
    const std::string type = t.alias + "." + t.name;
    // The classes of the other types the method and signal lists take
    // entries from, each with the labels that need it.
    std::map<std::string, std::vector<std::string>> classes;
    for (const auto* entries : {&t.methods, &t.signals}) {
      for (const auto& [label, info] : *entries) {
        const std::string owner = ownerAlias(info);
        if (owner.empty() || owner == t.alias) continue;
        const auto imported = t.imports.find(owner);
        if (imported == t.imports.end()) continue;
        imports[owner] = imported->second;
        classes[owner + ".Is" + owner.substr(owner.rfind('.') + 1)].push_back(label);
      }
    }
    std::string body;
    for (const auto& [cls, labels] : classes) {
      body += "  , isA @" + cls + " @" + type + "  -- " + std::to_string(labels.size()) +
              " labels: " + labels.front() + (labels.size() > 1 ? ", ..." : "") + "\n";
      ++view.assertions;
    }
    for (const auto& [label, info] : t.attributes) {
      body += "  , attribute @" + haskellString(label) + " @" + type + "\n";
      ++view.assertions;
    }
    std::string text = std::string(kPragmas) + "-- What a user's labels need of " + t.name +
                       ".\nmodule " + part + " (userView) where\n\nimport UserView.Check\n";
    for (const auto& [alias, module] : imports)
      text += "import qualified " + module + " as " + alias + "\n";
    text += "\nuserView :: [()]\nuserView =\n  [ ()\n" + body + "  ]\n";
    std::string file = part;
    std::replace(file.begin(), file.end(), '.', '/');
    view.files.push_back({file + ".hs", text});
    entry += "import qualified " + part + "\n";
    list += "  , " + part + ".userView\n";
  }
  entry += "\nuserView :: [[()]]\nuserView =\n  [ []\n" + list + "  ]\n";
  std::string file = view.module;
  std::replace(file.begin(), file.end(), '.', '/');
  view.files.push_back({file + ".hs", entry});
  return view;
}

}  // namespace corvane::test
