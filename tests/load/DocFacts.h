// The check of the table of C facts against the C docs: the doc text of
// every function and method a namespace binds is searched for the phrases
// by which GLib-style docs say that C keeps memory it was lent, or calls a
// callback later than the call. Each function found must be decided: by
// the rule of asynchronous calls (what a wrapper lends a call that takes a
// completion callback lives until that has run), or by the table of C
// facts (load/CFacts.h), which names every other one with what C does,
// "copies it" among that. Then the docs of every argument a row says C
// keeps must say for how long, in the words of its kind's record.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generators/Callable.h"
#include "generators/Module.h"
#include "load/API.h"
#include "load/CFactFit.h"
#include "load/CFacts.h"

namespace corvane::test {

// The phrases, lower case, with single blanks.
inline constexpr std::array<std::string_view, 13> kKeepingPhrases{
    "not copied",         "no copy",           "must stay valid",           "must remain valid",
    "must persist",       "static string",     "until @callback is called", "does not duplicate",
    "rather than a copy", "keeps pointers to", "can only be used until",    "without copying",
    "must outlive"};
// Said of a callback argument: C calls it later, from the main loop.
inline constexpr std::string_view kLaterPhrase = "in the main context";

struct DocFlag {
  std::string function;  // Namespace.name, or Namespace.Type.method
  std::string symbol;
  std::string phrase;
  // How the table or the rules decide it; empty when nothing does.
  std::string decision;
};

// The text lower case with every run of white space one blank.
inline std::string foldedDocText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The first phrase the docs of the callable hold, or empty.
inline std::string keepingPhrase(const Callable& c) {
  const auto found = [](const Documentation& d, bool callbackArgument) -> std::string {
    if (!d.rawDocText) return {};
    const std::string text = foldedDocText(*d.rawDocText);
    for (std::string_view p : kKeepingPhrases)
      if (text.find(p) != std::string::npos) return std::string(p);
    if (callbackArgument && text.find(kLaterPhrase) != std::string::npos)
      return std::string(kLaterPhrase);
    return {};
  };
  if (std::string p = found(c.callableDocumentation, false); !p.empty()) return p;
  for (const Arg& a : c.args)
    if (std::string p = found(a.argDoc, a.argScope != Scope::ScopeTypeInvalid); !p.empty())
      return p;
  return found(c.returnDocumentation, false);
}

// What a row of the table of C facts says, as a decision names it: its
// kind's name.
inline std::string_view factKindName(CFactKind kind) {
  return cFactKindRecord(kind).name;
}

inline std::string docDecision(std::span<const CFact> facts, const Callable& c) {
  if (facts.empty()) {
    if (std::any_of(c.args.begin(), c.args.end(), isCompletionCallback))
      return "the rule of asynchronous calls";
    return {};
  }
  std::string decision = "the table of C facts: ";
  for (const CFact& f : facts) {
    if (&f != &facts.front()) decision += ", ";
    decision += f.argument.empty() ? std::string("the result") : std::string(f.argument);
    decision += " " + std::string(factKindName(f.kind));
  }
  return decision;
}

// Every function and method of the items that the docs flag, in the
// items' order. `Items` holds pairs of a Name and an API, of a namespace
// of version `version`.
template <class Items>
std::vector<DocFlag> flaggedFunctions(const Items& items, std::string_view version) {
  std::vector<DocFlag> flags;
  const Name* of = nullptr;
  const auto check = [&](std::string function, const std::string& symbol, const Callable& c) {
    std::string phrase = keepingPhrase(c);
    if (phrase.empty()) return;
    const std::span<const CFact> facts = cFactsOf(of->namespace_, version, symbol);
    flags.push_back({std::move(function), symbol, std::move(phrase), docDecision(facts, c)});
  };
  for (const auto& [name, api] : items) {
    if (isNeverGenerated(name)) continue;
    of = &name;
    const std::string item = name.namespace_ + "." + name.name;
    if (const auto* f = api.template as<APIFunction>()) {
      if (!f->function.fnMovedTo) check(item, f->function.fnSymbol, f->function.fnCallable);
      continue;
    }
    const auto members = membersOf(api);
    if (members.methods == nullptr) continue;
    for (const Method& m : *members.methods)
      if (!m.methodMovedTo) check(item + "." + m.methodName.name, m.methodSymbol, m.methodCallable);
  }
  return flags;
}

// A callable a row of the table of C facts may speak of: a function's or
// method's, by its C symbol, or a callback type's, by its C type.
struct FactCallable {
  std::string symbol;
  const Callable* callable;
  CFactUser user;
};

// Every callable of the items that a row of the table may speak of, as
// the generator meets them. `Items` holds pairs of a Name and an API.
template <class Items>
std::vector<FactCallable> factCallables(const Items& items) {
  std::vector<FactCallable> out;
  for (const auto& [name, api] : items) {
    if (isNeverGenerated(name)) continue;
    if (const auto* f = api.template as<APIFunction>()) {
      if (!f->function.fnMovedTo)
        out.push_back({f->function.fnSymbol, &f->function.fnCallable, CFactUser::Function});
      continue;
    }
    if (const auto* cb = api.template as<APICallback>()) {
      if (cb->callback.cbCType)
        out.push_back({*cb->callback.cbCType, &cb->callback.cbCallable, CFactUser::CallbackType});
      continue;
    }
    const auto members = membersOf(api);
    if (members.methods == nullptr) continue;
    for (const Method& m : *members.methods)
      if (!m.methodMovedTo) out.push_back({m.methodSymbol, &m.methodCallable, CFactUser::Function});
  }
  return out;
}

// The item named `name` among `items`, pairs of a Name and an API, or null.
template <class Items>
const API* findAmong(const Items& items, const Name& name) {
  for (const auto& [n, api] : items)
    if (n == name) return &api;
  return nullptr;
}

// The item an interface type names among each of `items` in turn, or null.
template <class... Items>
FindAPI findIn(const Items&... items) {
  return [... all = &items](const Type& t) -> const API* {
    const auto* iface = t.as<TInterface>();
    if (iface == nullptr) return nullptr;
    const API* found = nullptr;
    ((found = found != nullptr ? found : findAmong(*all, iface->name)), ...);
    return found;
  };
}

// A row of the table that does not fit a callable of its symbol.
struct Misfit {
  const CFact* row;
  std::string reason;
};

// Every row of `rows` whose symbol names a callable of `callables` that it
// does not fit, in the order of `rows`. A row whose symbol names none is
// not one: its library may not be installed.
inline std::vector<Misfit> misfitRows(std::span<const CFact> rows,
                                      const std::vector<FactCallable>& callables,
                                      const FindAPI& find) {
  std::multimap<std::string_view, const FactCallable*> bySymbol;
  for (const FactCallable& c : callables) bySymbol.emplace(c.symbol, &c);
  std::vector<Misfit> misfits;
  for (const CFact& row : rows) {
    const auto [first, last] = bySymbol.equal_range(row.function);
    for (auto it = first; it != last; ++it) {
      if (std::optional<std::string> why =
              cFactMisfit(row, *it->second->callable, it->second->user, find)) {
        misfits.push_back({&row, std::move(*why)});
        break;
      }
    }
  }
  return misfits;
}

// The text `sentence` with each "{}" `holder`, as the record of a kind
// writes its holder.
inline std::string sentenceWithHolder(std::string_view sentence, std::string_view holder) {
  std::string out;
  for (std::size_t at; (at = sentence.find("{}")) != std::string_view::npos;) {
    out.append(sentence.substr(0, at)).append(holder);
    sentence.remove_prefix(at + 2);
  }
  return out.append(sentence);
}

// What the docs of the argument `a` (as its GIR declares it) must say of
// how long C keeps it, for the row `f`, a row of the kind whose record is
// `record`: the record's sentence with the row's holder, or, of a kind
// whose sentence says more than its holder, the one the generator makes
// (cFactKeepingSentence). Read from the records, so that a kind with a
// sentence of its own is checked against it with nothing to add here.
// Empty when the kind gives none.
inline std::string keptForSentence(const CFactKindRecord& record, const CFact& f, const Arg& a) {
  if (!record.sentence.empty()) return sentenceWithHolder(record.sentence, f.holder);
  return cFactKeepingSentence(f, a);
}

// Whether the docs `d` hold the sentence `sentence`, whatever their line
// breaks and case; never an empty one.
inline bool docsSay(const Documentation& d, std::string_view sentence) {
  if (sentence.empty() || !d.rawDocText) return false;
  return foldedDocText(*d.rawDocText).find(foldedDocText(sentence)) != std::string::npos;
}

// Whether a row of the kind whose record is `record` says that C keeps,
// takes or has flags cleared of an argument, which the argument's docs
// must then say.
inline bool keepsArgument(const CFactKindRecord& record, const CFact& f) {
  return record.keepsArgument && !f.argument.empty();
}

using KindRecordOf = const CFactKindRecord& (*)(CFactKind);

// Every argument of `declared` that a row of `facts` says C keeps, takes
// or has flags cleared of, whose docs in `written` (the callable as its
// wrapper documents it) do not hold what its kind says of how long C keeps
// it: its C name, and why when its kind gives nothing to say. `recordOf`
// gives each row's record.
inline std::vector<std::string> unsaidArguments(const Callable& declared, const Callable& written,
                                                std::span<const CFact> facts,
                                                KindRecordOf recordOf = cFactKindRecord) {
  std::vector<std::string> unsaid;
  for (const CFact& f : facts) {
    const CFactKindRecord& record = recordOf(f.kind);
    if (!keepsArgument(record, f)) continue;
    std::optional<std::string> sentence;
    bool said = false;
    for (std::size_t i = 0; i < declared.args.size() && i < written.args.size(); ++i) {
      if (declared.args[i].argCName != f.argument) continue;
      sentence = keptForSentence(record, f, declared.args[i]);
      said = docsSay(written.args[i].argDoc, *sentence);
    }
    if (said) continue;
    unsaid.emplace_back(f.argument);
    if (sentence && sentence->empty())
      unsaid.back() += " (its kind, “" + std::string(record.name) +
                       "”, gives no sentence: its record's, or keepingSentence's)";
  }
  return unsaid;
}

// Every argument of the functions of `callables` that a row says C keeps,
// takes or has flags cleared of, whose docs, as its wrapper writes them,
// do not say for how long: "symbol argument". The callables are of the
// namespace `ns` of version `version`.
inline std::vector<std::string> unsaidKeeping(const std::vector<FactCallable>& callables,
                                              std::string_view ns, std::string_view version) {
  std::vector<std::string> unsaid;
  for (const FactCallable& c : callables) {
    if (c.user != CFactUser::Function) continue;
    const std::span<const CFact> facts = cFactsOf(ns, version, c.symbol);
    if (facts.empty()) continue;
    const std::optional<Callable> used = callableAsCUsesIt(*c.callable, facts);
    for (const std::string& a : unsaidArguments(*c.callable, used ? *used : *c.callable, facts))
      unsaid.push_back(c.symbol + " " + a);
  }
  return unsaid;
}

}  // namespace corvane::test
