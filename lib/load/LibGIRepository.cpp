#include "load/LibGIRepository.h"

#include <girepository.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "base/Util.h"
#include "gir/Repository.h"

// GLib's type macros cast to GType, which inside the namespace below names
// our own wrapper; they are expanded here, outside it.
static constexpr ::GType kGlibBoxedType = G_TYPE_BOXED;
static constexpr ::GType kGlibInterfaceType = G_TYPE_INTERFACE;

namespace corvane {

namespace {

// Owners of what the libraries hand out.

struct InfoUnref {
  void operator()(GIBaseInfo* info) const { g_base_info_unref(info); }
};
using InfoOwner = std::unique_ptr<GIBaseInfo, InfoUnref>;

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
template <class T>
using GOwned = std::unique_ptr<T, GFreeDeleter>;

// Collects the error of a call that takes a GError out-parameter.
class ErrorSlot {
 public:
  ErrorSlot() = default;
  ErrorSlot(const ErrorSlot&) = delete;
  ErrorSlot& operator=(const ErrorSlot&) = delete;
  ~ErrorSlot() {
    if (error_) g_error_free(error_);
  }
  GError** out() { return &error_; }
  bool failed() const { return error_ != nullptr; }
  std::string text() const {
    if (!error_) return {};
    const char* domain = g_quark_to_string(error_->domain);
    return std::string(domain ? domain : "") + " (" + std::to_string(error_->code) +
           "): " + (error_->message ? error_->message : "");
  }

 private:
  GError* error_ = nullptr;
};

InfoOwner girFindByName(const std::string& ns, const std::string& name) {
  GIBaseInfo* info = g_irepository_find_by_name(nullptr, ns.c_str(), name.c_str());
  if (!info) fatalError("Could not find " + ns + "::" + name);
  return InfoOwner(info);
}

// The info of a structure or union; any other kind of item ends the run
// rather than being misread.
InfoOwner findOfKind(const std::string& ns, const std::string& name, GIInfoType kind) {
  InfoOwner info = girFindByName(ns, name);
  const GIInfoType found = g_base_info_get_type(info.get());
  if (found != kind) {
    fatalError("Expected " + ns + "::" + name + " to be a " + g_info_type_to_string(kind) +
               " in its typelib, but it is a " + g_info_type_to_string(found));
  }
  return info;
}

template <class Size, class Count, class Field>
std::pair<int, FieldTable> fieldInfo(GIBaseInfo* info, Size size, Count count, Field fieldAt) {
  const int bytes = static_cast<int>(size(info));
  FieldTable table;
  const gint n = count(info);
  for (gint i = 0; i < n; ++i) {
    InfoOwner f(fieldAt(info, i));
    const char* fieldName = g_base_info_get_name(f.get());
    // A later field of the same name wins.
    table.insert_or_assign(
        fieldName ? fieldName : "",
        FieldInfo{g_field_info_get_offset(reinterpret_cast<GIFieldInfo*>(f.get()))});
  }
  return {bytes, std::move(table)};
}

}  // namespace

namespace {

std::atomic<bool> libraryWarningsShown = false;

// The text of the message among a log record's fields.
std::string_view logMessage(const GLogField* fields, gsize count) {
  for (gsize i = 0; i < count; ++i) {
    if (std::strcmp(fields[i].key, "MESSAGE") != 0 || fields[i].value == nullptr) continue;
    const auto* text = static_cast<const char*>(fields[i].value);
    return fields[i].length < 0
               ? std::string_view(text)
               : std::string_view(text, static_cast<std::size_t>(fields[i].length));
  }
  return {};
}

// Every message of the process passes here: GLib's own handlers, of every
// domain, hand theirs on to the writer, and messages logged with fields
// come straight to it.
GLogWriterOutput onLibraryLog(GLogLevelFlags level, const GLogField* fields, gsize count,
                              gpointer) {
  const bool error = (level & G_LOG_LEVEL_ERROR) != 0;
  if (!error && !libraryWarningsShown) return G_LOG_WRITER_HANDLED;
  // Informational and debugging messages only when GLib's own settings
  // (G_MESSAGES_DEBUG) ask for them.
  if ((level & (G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG)) != 0) {
    const char* domain = nullptr;
    for (gsize i = 0; i < count; ++i) {
      if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
        domain = static_cast<const char*>(fields[i].value);
    }
    if (g_log_writer_default_would_drop(level, domain)) return G_LOG_WRITER_HANDLED;
  }
  printWarning(logMessage(fields, count));
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

void routeLibraryWarnings(bool verbose) {
  static const bool installed = [] {
    g_log_set_writer_func(onLibraryLog, nullptr, nullptr);
    return true;
  }();
  (void)installed;
  libraryWarningsShown = verbose;
}

void showsPrec(Printer& p, int, const Typelib& t) {
  p.raw(t.typelibNamespace).raw('-').raw(t.typelibVersion);
}

void setupTypelibSearchPath(const std::vector<std::string>& directories) {
  std::vector<std::string> dirs = directories;
  if (dirs.empty()) {
    const char* env = std::getenv("CORVANE_TYPELIB_SEARCH_PATH");
    if (!env) return;
    dirs = searchPathEntries(env);
  }
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    g_irepository_prepend_search_path(dir.c_str());
  }
}

std::vector<std::string> typelibSearchPath() {
  g_irepository_get_default();  // sets the library's default directories up
  std::vector<std::string> out;
  for (const GSList* l = g_irepository_get_search_path(); l; l = l->next) {
    out.emplace_back(static_cast<const char*>(l->data));
  }
  return out;
}

std::optional<std::string> findTypelibFile(const std::string& ns, const std::string& version) {
  const std::string file = ns + "-" + version + ".typelib";
  for (const std::string& dir : typelibSearchPath()) {
    // As libgirepository joins them.
    GOwned<gchar> path(g_build_filename(dir.c_str(), file.c_str(), nullptr));
    if (g_file_test(path.get(), G_FILE_TEST_EXISTS)) return std::string(path.get());
  }
  return std::nullopt;
}

namespace {

// The header of a typelib file, as far as the offset of its dependencies.
constexpr std::string_view kTypelibMagic = "GOBJ\nMETADATA\r\n\032";
constexpr std::size_t kMajorVersionAt = 16;
constexpr std::size_t kDependenciesAt = 36;
constexpr std::size_t kHeaderBytes = 40;
// The only format of typelibs libgirepository 1.x reads.
constexpr unsigned char kTypelibMajorVersion = 4;

std::uint32_t littleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> typelibFileDependencies(
    const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes)) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(header), kTypelibMagic.size()) !=
          kTypelibMagic ||
      header[kMajorVersionAt] != kTypelibMajorVersion) {
    return std::nullopt;
  }
  std::vector<std::pair<std::string, std::string>> out;
  // Offset 0: the typelib requires nothing.
  const std::uint32_t at = littleEndian32(header + kDependenciesAt);
  if (at == 0) return out;
  std::string listed;
  if (!in.seekg(at) || !std::getline(in, listed, '\0')) return std::nullopt;
  // "GLib-2.0|GObject-2.0": a namespace's name has no "-", its version may.
  for (const std::string& dep : splitOn('|', listed)) {
    const std::size_t dash = dep.find('-');
    if (dash == std::string::npos) return std::nullopt;
    out.emplace_back(dep.substr(0, dash), dep.substr(dash + 1));
  }
  return out;
}

bool isTypelibLoaded(const std::string& ns, const std::string& version) {
  return g_irepository_is_registered(nullptr, ns.c_str(), version.c_str()) != FALSE;
}

Typelib girRequire(const std::string& ns, const std::string& version) {
  // The library joins both to its search directories as a file name.
  requirePlainNamespace(ns, version);
  ErrorSlot error;
  GITypelib* typelib = g_irepository_require(nullptr, ns.c_str(), version.c_str(),
                                             static_cast<GIRepositoryLoadFlags>(0), error.out());
  if (error.failed()) {
    fatalError("Could not load typelib for " + quoteText(ns) + " version " + quoteText(version) +
               ".\nError was: " + error.text());
  }
  return Typelib{ns, version, typelib};
}

std::vector<std::string> requireSharedLibraries(const Typelib& typelib) {
  const char* listed = g_irepository_get_shared_library(nullptr, typelib.typelibNamespace.c_str());
  // None names the program itself, which is there.
  if (listed == nullptr || *listed == '\0') return {};
  std::vector<std::string> failures;
  std::vector<std::string> loaded;
  std::size_t libraries = 0;
  for (std::string& library : splitOn(',', listed)) {
    ++libraries;
    // The same flags as libgirepository's: a library it opens later is
    // this one again. A library that loads stays open, as it does there.
    if (g_module_open(library.c_str(), G_MODULE_BIND_LAZY) != nullptr) {
      loaded.push_back(std::move(library));
      continue;
    }
    const char* why = g_module_error();
    std::string message = quoteText(library) + ": " + (why != nullptr ? why : "unknown error");
    std::replace(message.begin(), message.end(), '\n', ' ');
    failures.push_back(std::move(message));
  }
  if (failures.empty()) return loaded;
  const std::string ofTypelib = " of the “" + show(typelib) + "” typelib";
  if (failures.size() == libraries) {
    std::string all;
    for (const std::string& f : failures) all += (all.empty() ? "" : "; ") + f;
    fatalError("No shared library" + ofTypelib +
               " loads, so none of its functions could be bound: " + all);
  }
  for (const std::string& f : failures)
    printWarning("A shared library" + ofTypelib +
                 " does not load, so its functions are not bound: " + f);
  return loaded;
}

std::optional<void*> girLookupSymbol(const Typelib& typelib, const std::string& symbol) {
  gpointer address = nullptr;
  if (g_typelib_symbol(static_cast<GITypelib*>(typelib.typelibPtr), symbol.c_str(), &address) ==
      TRUE) {
    return address;
  }
  return std::nullopt;
}

bool girIsSymbolResolvable(const Typelib& typelib, const std::string& symbol) {
  return girLookupSymbol(typelib, symbol).has_value();
}

std::optional<GType> girTryLoadGType(const Typelib& typelib, const std::string& symbol) {
  const std::optional<void*> address = girLookupSymbol(typelib, symbol);
  if (!address) return std::nullopt;
  using GetType = ::GType (*)();
  const auto getType = reinterpret_cast<GetType>(*address);
  return GType{getType()};
}

GType girLoadGType(const Typelib& typelib, const std::string& symbol) {
  std::optional<GType> type = girTryLoadGType(typelib, symbol);
  if (!type) {
    fatalError("Could not resolve symbol " + quoteText(symbol) + " in namespace " +
               quoteText(typelib.typelibNamespace + "-" + typelib.typelibVersion));
  }
  return *type;
}

std::pair<int, FieldTable> girStructFieldInfo(const std::string& ns, const std::string& name) {
  InfoOwner info = findOfKind(ns, name, GI_INFO_TYPE_STRUCT);
  return fieldInfo(
      info.get(), [](GIBaseInfo* i) { return g_struct_info_get_size(i); },
      [](GIBaseInfo* i) { return g_struct_info_get_n_fields(i); },
      [](GIBaseInfo* i, gint k) { return g_struct_info_get_field(i, k); });
}

std::pair<int, FieldTable> girUnionFieldInfo(const std::string& ns, const std::string& name) {
  InfoOwner info = findOfKind(ns, name, GI_INFO_TYPE_UNION);
  return fieldInfo(
      info.get(), [](GIBaseInfo* i) { return g_union_info_get_size(i); },
      [](GIBaseInfo* i) { return g_union_info_get_n_fields(i); },
      [](GIBaseInfo* i, gint k) { return g_union_info_get_field(i, k); });
}

bool gtypeIsA(GType a, GType b) {
  return g_type_is_a(a.cgtype, b.cgtype) != FALSE;
}

bool gtypeIsBoxed(GType t) {
  return gtypeIsA(t, GType{kGlibBoxedType});
}

bool gtypeIsInterface(GType t) {
  return g_type_fundamental(t.cgtype) == kGlibInterfaceType;
}

std::vector<GType> gtypeInterfacePrerequisites(GType t) {
  if (!gtypeIsInterface(t)) return {};
  guint n = 0;
  GOwned<::GType> ids(g_type_interface_prerequisites(t.cgtype, &n));
  std::vector<GType> out;
  out.reserve(n);
  for (guint i = 0; i < n; ++i) out.push_back(GType{ids.get()[i]});
  // GObject gives the interfaces first, ordered by type id, then the one
  // class, if any. The id of a type that is not fundamental is the address
  // of its node, so the interfaces' order would follow the heap of the run,
  // and so would the generated parent lists. They are put in the order of
  // their names instead, which is the same in every run.
  const auto name = [](GType g) {
    const char* n = g_type_name(g.cgtype);
    return n ? n : "";
  };
  const auto classes = std::stable_partition(
      out.begin(), out.end(), [](GType g) { return !G_TYPE_IS_INSTANTIATABLE(g.cgtype); });
  std::sort(out.begin(), classes,
            [&](GType a, GType b) { return std::strcmp(name(a), name(b)) < 0; });
  return out;
}

std::string gtypeName(GType t) {
  const char* name = g_type_name(t.cgtype);
  return name ? name : "";
}

}  // namespace corvane
