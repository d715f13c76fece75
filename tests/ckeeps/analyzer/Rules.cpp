// What a few functions do, known by their names instead of their bodies:
// those without a body in the library (the C library's allocators and
// string searches), those whose body does what the analysis cannot see
// (a new reference is a value of its own), and the callbacks a task calls
// once.
#include <algorithm>
#include <array>
#include <string_view>

#include "Solver.h"

namespace corvane::ckeeps {
namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

int levelRank(Level l) {
  switch (l) {
    case Level::None:
      return 0;
    case Level::Contents:
      return 1;
    case Level::Block:
      return 2;
  }
  return 0;
}

// A function that takes a new reference and gives it back gives a value of
// its own: the caller that stores it keeps what it may keep, not the
// argument it was lent. Known by name: `_ref`, `_ref_sink`, `_take_ref`
// (of a function that gives back a pointer: the caller checks that), and
// g_boxed_copy, which refs or copies; cairo and HarfBuzz call theirs
// `_reference`.
bool isReferenceFunction(const std::string& name) {
  if (name.find("weak_ref") != std::string::npos || name.find("toggle_ref") != std::string::npos)
    return false;
  if (endsWith(name, "_reference"))
    return name.rfind("cairo_", 0) == 0 || name.rfind("hb_", 0) == 0;
  return endsWith(name, "_ref") || endsWith(name, "_ref_sink") || endsWith(name, "_take_ref") ||
         name == "g_boxed_copy";
}

bool isAllocator(const std::string& name) {
  static constexpr std::array<std::string_view, 16> kNames = {
      "malloc",       "calloc",  "realloc",  "reallocarray", "aligned_alloc", "memalign",
      "valloc",       "pvalloc", "strdup",   "strndup",      "g_slice_alloc", "g_slice_alloc0",
      "g_slice_copy", "alloca",  "__strdup", "wcsdup"};
  return among(kNames, name);
}

bool isReleaser(const std::string& name) {
  static constexpr std::array<std::string_view, 9> kNames = {"free",
                                                             "cfree",
                                                             "g_free",
                                                             "g_free_sized",
                                                             "g_slice_free1",
                                                             "g_slice_free_chain_with_offset",
                                                             "g_aligned_free",
                                                             "g_aligned_free_sized",
                                                             "g_type_free_instance"};
  return among(kNames, name);
}

bool isReleasing(const std::string& name) {
  return endsWith(name, "_unref") || endsWith(name, "_free") || endsWith(name, "_free_full") ||
         endsWith(name, "_freev");
}

bool isReallocator(const std::string& name) {
  return name == "realloc" || name == "reallocarray";
}

bool returnsIntoFirstArgument(const std::string& name) {
  static constexpr std::array<std::string_view, 24> kNames = {
      "strchr",    "strrchr", "strstr",  "strcasestr", "memchr",    "memrchr",
      "rawmemchr", "strpbrk", "strtok",  "strtok_r",   "strchrnul", "strcpy",
      "strncpy",   "stpcpy",  "stpncpy", "strcat",     "strncat",   "memcpy",
      "memmove",   "memset",  "index",   "rindex",     "basename",  "strsep"};
  return among(kNames, name);
}

bool storesFirstArgumentInSecond(const std::string& name) {
  static constexpr std::array<std::string_view, 9> kNames = {"strtol",   "strtoul",   "strtoll",
                                                             "strtoull", "strtod",    "strtof",
                                                             "strtold",  "strtoimax", "strtoumax"};
  return among(kNames, name);
}

const char* onceSinkParameter(const std::string& name) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "g_task_new",
      "g_task_report_error",
      "g_task_report_new_error",
      "g_simple_async_result_new",
      "g_simple_async_result_new_error",
      "g_simple_async_result_new_from_error",
      "g_simple_async_result_new_take_error",
      "g_simple_async_report_error_in_idle",
      "g_simple_async_report_gerror_in_idle",
      "g_simple_async_report_take_gerror_in_idle"};
  return among(kNames, name) ? "callback" : nullptr;
}

// The data a sink's callback is called with, which the sink keeps as long
// as the callback.
static bool isOnceSinkData(const std::string& parameter) {
  return parameter == "callback_data" || parameter == "user_data";
}

void applySinkRule(const std::string& name, Summary& summary) {
  static constexpr std::array<std::string_view, 4> kConnects = {
      "g_signal_connect_data", "g_signal_connect_closure", "g_signal_connect_closure_by_id",
      "g_signal_connect_object"};
  if (among(kConnects, name) && !summary.params.empty()) {
    auto& kept = summary.params[0].kept;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const KeepFact& k) { return k.place == kGlobal; }),
               kept.end());
  }
  const char* parameter = onceSinkParameter(name);
  if (parameter == nullptr) return;
  for (std::size_t i = 0; i < summary.params.size() && i < summary.paramNames.size(); ++i) {
    if (summary.paramNames[i] != parameter && !isOnceSinkData(summary.paramNames[i])) continue;
    summary.params[i].kept.clear();
    summary.params[i].once = true;
  }
}

}  // namespace corvane::ckeeps
