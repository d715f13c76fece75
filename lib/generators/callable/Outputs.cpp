// The steps of the wrapper body after the C call: the conversion of the
// result and of the out-arguments to their high-level values, with the
// unpacking of C arrays whose length is elsewhere.
#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "generators/callable/CallableInternal.h"
#include "gir/TypeNames.h"
#include "naming/SymbolNaming.h"

namespace corvane::callable {

namespace {

[[noreturn]] void noLengthError(const Type& t) {
  badIntroError("`" + girTypeName(t) +
                "' is an array type, but contains no length information,\nso it cannot be "
                "unpacked.");
}

bool withoutLength(const TCArray& a) {
  return a.fixedSize == -1 && a.lengthArg == -1;
}

// Whether C gives a value of type `t` as a function pointer (a callback),
// which the run-time library tests for NULL apart from data pointers.
bool givenAsFunPtr(CodeGen& cg, const Type& t) {
  return typePtrType(cg, t) == FFIPtrType::FFIFunPtr;
}

// The block that converts `p`, a C value of type `t`, only when it is not
// null: `body` writes its lines, one level deeper, given the variable of
// the value present; gives the variable of the optional value.
template <class F>
std::string convertIfNonNull(CodeGen& cg, LocalNames& locals, const Type& t, const std::string& p,
                             F&& body) {
  const std::string optional = locals.fresh("maybe" + ucFirst(p));
  const LocalNames::Scope lambda(locals);
  const std::string present = locals.fresh(prime(p));
  const char* converter = givenAsFunPtr(cg, t) ? "convertFunPtrIfNonNull" : "convertIfNonNull";
  cg.line(optional + " <- " + converter + " " + p + " $ \\" + present + " -> do");
  cg.indent([&] { body(present); });
  return optional;
}

std::string peeked(CodeGen& cg, LocalNames& locals, const Arg& a, const std::string& input) {
  if (a.argCallerAllocates) return input;
  return genConversion(cg, locals, input, apply(M{"peek"}));
}

// A zero-terminated array that C gives as NULL is an empty one.
bool nullMeansEmpty(const Type& t) {
  const auto* a = t.as<TCArray>();
  return a != nullptr && a->zeroTerminated;
}

// Converts the zero-terminated array in `p`, and frees it by `transfer`,
// only when it is not NULL; gives the variable holding the value, empty
// for NULL.
std::string convertOrEmpty(CodeGen& cg, LocalNames& locals, const std::string& p, const Type& t,
                           Transfer transfer) {
  const std::string optional = convertIfNonNull(cg, locals, t, p, [&](const std::string& present) {
    const std::string v = convert(cg, locals, present, [&] { return fToH(cg, t, transfer); });
    freeContainerType(cg, locals, transfer, t, present, std::nullopt);
    cg.line("return " + v);
  });
  const auto* b = t.as<TCArray>()->elementType->as<TBasicType>();
  const char* empty = b != nullptr && b->basicType == BasicType::TUInt8 ? "B.empty" : "[]";
  const std::string value = locals.fresh(prime(p));
  cg.line("let " + value + " = P.maybe " + empty + " P.id " + optional);
  return value;
}

// Whether `length` is an in-out cell through which C reads the room of a
// caller-allocated array, whose capacity the wrapper bound under the
// length's own name.
bool capacityCell(const Callable& c, const Arg& length) {
  if (length.direction != Direction::DirectionInout) return false;
  for (const Arg& a : c.args) {
    const auto* array = a.argType.as<TCArray>();
    if (a.argCallerAllocates && array != nullptr && argAt(c, array->lengthArg) == &length)
      return true;
  }
  return false;
}

}  // namespace

const Arg& declaredArg(const Callable& c, const Callable& declared, const Arg& a) {
  const auto i = static_cast<std::size_t>(&a - c.args.data());
  if (i >= c.args.size() || declared.args.size() != c.args.size())
    terror("An argument of a wrapper is not one of its callable's.");
  return declared.args[i];
}

bool checkedOutValue(CodeGen& cg, const Arg& a) {
  if (a.argCallerAllocates) return false;
  if (const auto* array = a.argType.as<TCArray>(); array != nullptr && !array->zeroTerminated)
    return false;
  if (wrapMaybe(cg, a) || nullMeansEmpty(a.argType)) return false;
  return typeIsNullable(cg, a.argType);
}

bool hasCheckedOutValue(CodeGen& cg, const Callable& c) {
  for (const Arg* a : hOutArgs(c))
    if (checkedOutValue(cg, *a)) return true;
  return false;
}

std::string convertOutCArray(CodeGen& cg, LocalNames& locals, const Callable& c, const Type& t,
                             const std::string& var, const ArgNameMap& names,
                             const ArgNameMap& lengths, Transfer transfer) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr || a->zeroTerminated)
    badIntroError("convertOutCArray : unexpected " + girTypeName(t));
  std::string length;
  if (a->fixedSize > -1) {
    length = std::to_string(a->fixedSize);
  } else {
    if (a->lengthArg == -1) badIntroError("Unknown length for \"" + var + "\"");
    const Arg* l = argAt(c, a->lengthArg);
    if (l == nullptr) badIntroError("Unknown length for \"" + var + "\"");
    const std::string name = escapedArgName(*l);
    const auto found = names.find(name);
    if (found == names.end()) badIntroError("Couldn't find out array length " + name);
    // An out length was read back after the call; an input length (a
    // caller-allocated array's, or one the caller passes) is the variable
    // given to C.
    if (l->direction == Direction::DirectionIn) {
      length = found->second;
    } else {
      const auto read = lengths.find(name);
      if (read == lengths.end()) badIntroError("Couldn't find out array length " + name);
      length = read->second;
    }
    // C gives back in the cell how many elements of a caller-allocated
    // array it filled, which should be no more than the room it was told.
    if (capacityCell(c, *l)) length = "(P.min " + name + " " + length + ")";
  }
  const std::string result =
      convert(cg, locals, var, [&] { return unpackCArray(cg, length, t, transfer); });
  freeContainerType(cg, locals, transfer, t, var, length);
  return result;
}

bool checkedResult(CodeGen& cg, const Callable& c) {
  if (skipRetVal(c) || !c.returnType) return false;
  const Type& t = *c.returnType;
  return typeIsNullable(cg, t) && !c.returnMayBeNull && !nullMeansEmpty(t);
}

std::optional<std::string> convertResult(CodeGen& cg, LocalNames& locals, const Name& name,
                                         const Callable& c,
                                         const std::optional<std::string>& result,
                                         const ArgNameMap& names, const ArgNameMap& lengths,
                                         ResultCheck& check, const KeepingValue* keeping,
                                         const std::optional<std::string>& keptByC) {
  if (skipRetVal(c) || !c.returnType) return std::nullopt;
  if (!result) terror("The C result of a wrapper that converts it is not bound.");
  const Type& t = *c.returnType;
  const bool nullable = typeIsNullable(cg, t);
  const bool keeps = keeping != nullptr && keeping->keeper == nullptr;
  const auto convertValue = [&](const std::string& v) {
    if (const auto* a = t.as<TCArray>(); a != nullptr && !a->zeroTerminated) {
      if (withoutLength(*a)) noLengthError(t);
      return convertOutCArray(cg, locals, c, t, v, names, lengths, c.returnTransfer);
    }
    std::string r = convert(cg, locals, v, [&] {
      if (keeps) return keepingConversion(cg, t, c.returnTransfer, keeping->release);
      return keptByC ? keptResultConversion(cg, t, *keptByC) : fToH(cg, t, c.returnTransfer);
    });
    freeContainerType(cg, locals, c.returnTransfer, t, v, std::nullopt);
    return r;
  };
  if (c.returnMayBeNull && nullable) {
    return convertIfNonNull(cg, locals, t, *result, [&](const std::string& present) {
      cg.line("return " + convertValue(present));
    });
  }
  if (nullMeansEmpty(t)) return convertOrEmpty(cg, locals, *result, t, c.returnTransfer);
  if (!nullable) return convertValue(*result);
  if (!check.late) {
    // The check reads a data pointer; a function pointer is cast to one.
    cg.line("checkUnexpectedReturnNULL " + quoteText(lowerName(name)) + " " +
            (givenAsFunPtr(cg, t) ? "(castFunPtrToPtr " + *result + ")" : *result));
    return convertValue(*result);
  }
  // Checked once the wrapper has freed what it holds: failing here would
  // leak it.
  return convertIfNonNull(cg, locals, t, *result, [&](const std::string& present) {
    cg.line("return " + convertValue(present));
    check.value = present;
  });
}

namespace {

// An out array that is not zero-terminated, read from the variable
// `input`: its length is another argument, or it has none (the caller's
// memory, which stays as it is).
std::string convertOutSizedArray(CodeGen& cg, LocalNames& locals, const Callable& c,
                                 const Callable& declared, const Arg& a, const TCArray& array,
                                 const std::string& input, const ArgNameMap& names,
                                 const ArgNameMap& lengths) {
  if (withoutLength(array)) {
    if (!a.argCallerAllocates) noLengthError(a.argType);
    return input;
  }
  const std::string p = peeked(cg, locals, a, input);
  const Transfer transfer = conversionTransfer(cg, a, declaredArg(c, declared, a).transfer);
  if (!wrapMaybe(cg, a))
    return convertOutCArray(cg, locals, c, a.argType, p, names, lengths, transfer);
  return convertIfNonNull(cg, locals, a.argType, p, [&](const std::string& present) {
    cg.line("return " +
            convertOutCArray(cg, locals, c, a.argType, present, names, lengths, transfer));
  });
}

}  // namespace

std::vector<std::string> convertOutArgs(CodeGen& cg, LocalNames& locals, const Callable& c,
                                        const Callable& declared, const ArgNameMap& names,
                                        const ArgNameMap& lengths, const ArgRefs& outs,
                                        std::vector<NullCheck>& checks,
                                        const KeepingValue* keeping) {
  std::vector<std::string> results;
  results.reserve(outs.size());
  for (const Arg* out : outs) {
    const Arg& a = *out;
    const std::string e = escapedArgName(a);
    const auto found = names.find(e);
    if (found == names.end()) badIntroError("Parameter " + e + " not found!");
    const std::string& input = found->second;

    if (const auto* array = a.argType.as<TCArray>(); array != nullptr && !array->zeroTerminated) {
      results.push_back(
          convertOutSizedArray(cg, locals, c, declared, a, *array, input, names, lengths));
      continue;
    }

    const std::string p = peeked(cg, locals, a, input);
    // What the wrapper allocated itself is its own to free; what the
    // elements of an array in the caller's memory point to is theirs.
    Transfer transfer = a.transfer;
    if (a.argCallerAllocates)
      transfer = a.argType.is<TCArray>()
                     ? conversionTransfer(cg, a, declaredArg(c, declared, a).transfer)
                     : Transfer::TransferEverything;
    const bool keeps = keeping != nullptr && keeping->keeper == out;
    const auto conversion = [&] {
      if (keeps && keeping->room)
        return roomKeepingConversion(cg, *keeping->wrapper, a.argType, keeping->release);
      return keeps ? keepingConversion(cg, a.argType, transfer, keeping->release)
                   : fToH(cg, a.argType, transfer);
    };
    // Converts the value only when it is not NULL.
    const auto convertPresent = [&] {
      // A NULL left in the cell is not freed by a function that refuses it.
      const bool freeInside = freeingRejectsNull(a.argType);
      results.push_back(convertIfNonNull(cg, locals, a.argType, p, [&](const std::string& present) {
        const std::string v = convert(cg, locals, present, conversion);
        if (freeInside) freeContainerType(cg, locals, transfer, a.argType, present, std::nullopt);
        cg.line("return " + v);
      }));
      if (!freeInside) freeContainerType(cg, locals, transfer, a.argType, p, std::nullopt);
    };
    if (wrapMaybe(cg, a)) {
      convertPresent();
      continue;
    }
    // The cell of a pointer starts NULL, and C may leave it so.
    if (!a.argCallerAllocates && nullMeansEmpty(a.argType)) {
      results.push_back(convertOrEmpty(cg, locals, p, a.argType, transfer));
      continue;
    }
    // A value that C must not leave NULL is checked only once everything
    // received has been converted and the cells freed: failing here would
    // leak them.
    if (checkedOutValue(cg, a)) {
      convertPresent();
      checks.push_back(NullCheck{results.size() - 1, locals.fresh(prime(p)), a.argCName});
      continue;
    }
    results.push_back(convert(cg, locals, p, conversion));
    freeContainerType(cg, locals, transfer, a.argType, p, std::nullopt);
  }
  return results;
}

void emitNullChecks(CodeGen& cg, const Name& name, const Callable& c,
                    const ResultCheck& resultCheck, std::optional<std::string>& result,
                    const std::vector<NullCheck>& checks, std::vector<std::string>& outs) {
  const std::string function = lowerName(name);
  if (!resultCheck.value.empty()) {
    if (!result) terror("A result to check was not converted.");
    cg.line(resultCheck.value + " <- checkUnexpectedNothing " + quoteText(function) + " $ return " +
            *result);
    result = resultCheck.value;
  }
  // The converted gboolean result, which tells whether C gave the values.
  const bool byResult = result && returnedResult(c, result) && c.returnType &&
                        *c.returnType == basic(BasicType::TBoolean);
  for (const NullCheck& check : checks) {
    std::string& out = outs[check.position];
    const std::string checked =
        "checkUnexpectedNothing " + quoteText(function) + " $ return " + out;
    if (!byResult) {
      cg.line(check.value + " <- " + checked);
    } else {
      cg.line(check.value + " <- if " + *result);
      cg.indent([&] {
        cg.line("then " + checked);
        cg.line("else return (P.maybe (P.error " +
                quoteText(function + " : the call returned False and gave no value for \"" +
                          check.argCName + "\".") +
                ") P.id " + out + ")");
      });
    }
    out = check.value;
  }
}

}  // namespace corvane::callable
