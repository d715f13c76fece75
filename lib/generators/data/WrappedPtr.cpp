// Structures, unions and non-GObject types without a boxed GType: their
// copy, free and zero-filled allocation come from C functions the overrides
// name, else from the type's size, else from harmless fallbacks.
#include <optional>

#include "conversions/ModuleHelpers.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/DataTypes.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The C function an allocation operation names: none when it is not given
// or given as "none" (no function); CGError for a value that cannot be one.
std::optional<std::string> allocFunction(const Name& name, std::string_view word,
                                         const AllocationOp& op) {
  if (!op.cFunction || *op.cFunction == "none") return std::nullopt;
  if (!isCIdentifier(*op.cFunction))
    badIntroError("The " + std::string(word) + " function of " + name.namespace_ + "." + name.name +
                  " is not a C identifier: " + quoteText(*op.cFunction));
  return op.cFunction;
}

std::string genAllocFunctionImport(CodeGen& cg, const std::string& prefix, const std::string& fn,
                                   std::string_view signature) {
  const std::string imported = foreignImportName(prefix, fn);
  if (cg.claimForeignImport(imported, fn, std::string(signature))) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + fn + "\" " + imported + " :: " + std::string(signature));
    });
  }
  return imported;
}

void genCallocPtrInstance(CodeGen& cg, const std::string& n, const std::string& expression) {
  cg.group([&] {
    cg.bline("instance CallocPtr " + n + " where");
    cg.indent([&] { cg.line("boxedPtrCalloc = " + expression); });
  });
}

// The keys of `keys` ("symbol argument", separated by "|") as a list of
// texts.
std::string keyList(std::string_view keys) {
  std::string out;
  while (!keys.empty()) {
    const std::size_t bar = keys.find('|');
    out += (out.empty() ? "" : ", ") + std::string("T.pack ") +
           quoteText(std::string(keys.substr(0, bar)));
    keys = bar == std::string_view::npos ? std::string_view() : keys.substr(bar + 1);
  }
  return "[" + out + "]";
}

// What C keeps in a value of the type is kept in GLib's dataset of the
// value's address: the release destroys that dataset before the memory is
// freed, and a copy, whose bytes point where the value's do, shares each
// kept string, so that neither outlives what the other points into.
// `copyOf` and `freeOf` act on the C pointer.
void keepingDataset(CodeGen& cg, const std::string& n, std::string_view keys, std::string& copyOf,
                    std::string& freeOf) {
  if (copyOf.empty())
    notImplementedError("A copy of " + n +
                        " is the value itself, which could not share what GLib's dataset keeps "
                        "of its address.");
  const std::string destroy = datasetDestroyHelper(cg);
  const std::string share = shareDatasetHelper(cg);
  copyOf = "(\\from -> " + copyOf + " from P.>>= \\to -> " + share + " " + keyList(keys) +
           " from to P.>> P.return to)";
  freeOf = "(\\p -> " + destroy + " p" + (freeOf.empty() ? "" : " P.>> " + freeOf + " p") + ")";
}

}  // namespace

bool wrappedPtrFreesNothing(const AllocationInfo& info, int size) {
  const std::optional<std::string>& free = info.allocFree.cFunction;
  if (free && *free != "none") return false;
  return info.allocFree.isKnown() || size <= 0;
}

std::optional<CGError> plainCopyError(const CodeGen& cg, const Name& name,
                                      const std::optional<std::string>& cType,
                                      const AllocationInfo& info, int size) {
  if (!zeroedCopyReason(cg, name)) return std::nullopt;
  const auto named = [](const AllocationOp& op) { return op.cFunction && *op.cFunction != "none"; };
  if (named(info.allocCopy) && named(info.allocFree)) return std::nullopt;
  const std::string copied = named(info.allocCopy)                   ? "copied by its copy function"
                             : !info.allocCopy.isKnown() && size > 0 ? "copied byte for byte"
                                                                     : "taken as its own copy";
  const std::string freed = named(info.allocFree)                 ? "freed by its free function"
                            : !wrappedPtrFreesNothing(info, size) ? "freed with g_free"
                                                                  : "never freed";
  return CGError{CGErrorNotImplemented{
      cType.value_or(name.name) + " is bound without a boxed type, so a value of it would be " +
      copied + " and " + freed +
      ", but the table of C facts says its copy is a new reference to it or shares its memory: "
      "name its copy and free functions in the overrides."}};
}

std::optional<CGError> plainRecordTypeError(const CodeGen& cg, const Name& name, const API& api) {
  if (const auto* s = api.as<APIStruct>()) {
    const Struct& t = s->struct_;
    if (t.structIsBoxed.get() && t.structTypeInit) return std::nullopt;
    return plainCopyError(cg, name, declaredCType(t), t.structAllocationInfo, recordSize(t));
  }
  if (const auto* u = api.as<APIUnion>()) {
    const Union& t = u->union_;
    if (t.unionIsBoxed && t.unionTypeInit) return std::nullopt;
    return plainCopyError(cg, name, declaredCType(t), t.unionAllocationInfo, recordSize(t));
  }
  return std::nullopt;
}

void genWrappedPtr(CodeGen& cg, const Name& name, const AllocationInfo& info, int size) {
  const std::string n = upperName(name);
  const auto prefix = [&](std::string_view word) {
    return "_" + n + "_" + std::string(word) + "_";
  };
  const std::string s = std::to_string(size);
  // Checked before anything is written.
  const std::optional<std::string> copyFn = allocFunction(name, "copy", info.allocCopy);
  const std::optional<std::string> freeFn = allocFunction(name, "free", info.allocFree);
  const std::optional<std::string> callocFn = allocFunction(name, "calloc", info.allocCalloc);
  const bool callocNone = info.allocCalloc.cFunction == std::optional<std::string>("none");
  // "none" stands for no function: no fallback from the size either.
  const bool copyGiven = info.allocCopy.isKnown();
  const bool freeGiven = info.allocFree.isKnown();

  // Only verbose runs write warnings.
  if (cg.config().verbose && !copyFn && !(size > 0 && !copyGiven) &&
      (freeFn || (size > 0 && !freeGiven)))
    printWarning("The copy of " + name.namespace_ + "." + name.name +
                 " returns the same pointer while its free function releases it, so a copy "
                 "and its original are both freed; name its copy function in an overrides "
                 "file.");

  cg.group([&] {
    if (size <= 0 && !freeFn)
      cg.line("-- XXX Wrapping a foreign struct/union with no known destructor or size, leak?");
    // Each on the C pointer; empty: the value itself, or nothing freed.
    std::string copyOf;
    if (copyFn) {
      copyOf = genAllocFunctionImport(cg, prefix("copy"), *copyFn, "Ptr a -> IO (Ptr a)");
    } else if (!copyGiven && size > 0) {
      copyOf = "copyBytes " + s;
    }
    std::string freeOf;
    if (freeFn) {
      freeOf = genAllocFunctionImport(cg, prefix("free"), *freeFn, "Ptr a -> IO ()");
    } else if (!wrappedPtrFreesNothing(info, size)) {
      freeOf = "SP.freeMem";
    }
    if (const std::optional<std::string_view> keys = datasetKeys(cg, name))
      keepingDataset(cg, n, *keys, copyOf, freeOf);
    const std::string copy = copyOf.empty() ? "return"
                                            : "\\p -> B.ManagedPtr.withManagedPtr p (" + copyOf +
                                                  " >=> B.ManagedPtr.wrapPtr " + n + ")";
    std::string free = "\\_x -> return ()";
    if (freeFn) {
      free = "\\p -> B.ManagedPtr.withManagedPtr p " + freeOf;
    } else if (!freeOf.empty()) {
      free = "\\x -> SP.withManagedPtr x " + freeOf;
    }
    cg.bline("instance BoxedPtr " + n + " where");
    cg.indent([&] {
      cg.line("boxedPtrCopy = " + copy);
      cg.line("boxedPtrFree = " + free);
    });
    if (callocFn) {
      genCallocPtrInstance(cg, n,
                           genAllocFunctionImport(cg, prefix("calloc"), *callocFn, "IO (Ptr a)"));
    } else if (!callocNone && size > 0) {
      genCallocPtrInstance(cg, n, "callocBytes " + s);
    }
  });
}

}  // namespace corvane
