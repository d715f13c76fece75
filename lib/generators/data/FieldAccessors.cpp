// The getter, setter and clear function of one structure or union field:
// they read and write the field at its byte offset in the value's memory,
// both as C lays the structure out (conversions/RecordLayout.h). A bit
// field is read and written through its storage unit: the getter shifts
// and masks the unit's bits, the setter writes the unit back with only the
// field's bits changed. The arithmetic is the Prelude's, on unbounded
// integers, so that no width overflows and no module beyond the fixed
// imports is needed.
#include <cstdint>

#include "conversions/Conversions.h"
#include "corvane/Settings.h"
#include "generators/DataTypes.h"
#include "generators/data/Fields.h"
#include "haddock/Haddock.h"
#include "naming/LocalNames.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace {

std::string spaced(const std::string& t) {
  return t.find(' ') == std::string::npos ? t : parenthesize(t);
}

// The six documentation lines of an accessor around `first` and `example`.
std::string accessorDoc(const std::string& first, const std::string& example) {
  return first + "\n" + overloadingDocLine() + "\n\n@\n" + example + "\n@\n";
}

std::string offsetText(const FieldPlace& place) {
  return std::to_string(place.offset);
}

// The unsigned word of a bit field's storage unit.
std::string unitType(const BitPlace& b) {
  return "Word" + std::to_string(8 * b.unitBytes);
}

// 2 to the `bits`, for at most 64 bits: the span of a bit field's values
// or of the bits below it in its unit.
std::string power(int bits) {
  if (bits >= 64) return "18446744073709551616";
  return std::to_string(std::uint64_t{1} << bits);
}

// Whether C reads the bits of a bit field of type `t` as a signed number:
// its declared type is signed (an enumeration with a negative member,
// whose foreign type is then CInt). A boolean is true when a bit is set,
// whichever way they are read.
bool signedBits(CodeGen& cg, const Type& t) {
  if (const auto* b = t.as<TBasicType>()) {
    switch (b->basicType) {
      case BasicType::TInt:
      case BasicType::TInt8:
      case BasicType::TInt16:
      case BasicType::TInt32:
      case BasicType::TInt64:
      case BasicType::TLong:
      case BasicType::TShort:
      case BasicType::TIntPtr:
      case BasicType::TSSize:
      case BasicType::Ttime_t:
      case BasicType::Toff_t:
      case BasicType::Tpid_t:
        return true;
      default:
        return false;
    }
  }
  return typeShow(foreignType(cg, t)) == "CInt";
}

// `x` without the bits below the field's, as an expression of its
// operator's precedence.
std::string shiftedDown(const std::string& x, const BitPlace& b) {
  return b.shift == 0 ? x : x + " `P.div` " + power(b.shift);
}

// The field's bits in the unit read into `unit`, as an integer: signed
// fields are extended from their top bit.
std::string bitsOfUnit(const BitPlace& b, bool isSigned) {
  const std::string unit = shiftedDown("(P.fromIntegral unit :: P.Integer)", b);
  if (!isSigned) {
    if (b.width == 8 * b.unitBytes) return parenthesize(unit);
    return parenthesize(unit + " `P.mod` " + power(b.width));
  }
  const std::string half = power(b.width - 1);
  return parenthesize(
      parenthesize(parenthesize(unit + " P.+ " + half) + " `P.mod` " + power(b.width)) + " P.- " +
      half);
}

// `x` times the span of the bits below the field's.
std::string shiftedUp(const std::string& x, const BitPlace& b) {
  return b.shift == 0 ? x : x + " P.* " + power(b.shift);
}

}  // namespace

std::string overloadingDocLine() {
  return "When <" + std::string(settings::homepage) +
         "/wiki/Overloading overloading> is enabled, this is equivalent to";
}

void genFieldGetter(CodeGen& cg, const Name& owner, const Field& field) {
  const Type& t = field.fieldType;
  const bool embedded = fieldIsEmbedded(cg, field);
  const std::optional<std::string> nullConv = embedded ? std::nullopt : maybeNullConvert(cg, t);
  const TypeRep hType = isoHaskellType(cg, t);
  const TypeRep result = nullConv ? maybeT(hType) : hType;
  const std::string f = spaced(typeShow(foreignType(cg, t)));
  const FieldPlace place = fieldPlace(cg, owner, field);
  const std::string getter = fieldAccessorName("get", owner, field.fieldName);
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               accessorDoc("Get the value of the “@" + field.fieldName + "@” field.",
                           "'Data.GI.Base.Attributes.get' " + lowerName(owner) + " #" +
                               fieldLabel(field.fieldName)));
  cg.line(getter + " :: MonadIO m => " + upperName(owner) + " -> m " + spaced(typeShow(result)));
  cg.line(getter + " s = liftIO $ withManagedPtr s $ \\ptr -> do");
  // The accessor's variables are its own: no name of the introspection data
  // is bound in it.
  LocalNames locals;
  for (const char* v : {"s", "ptr", "val", "result", "unit"}) locals.reserve(v);
  const auto returnConversion = [&](const std::string& var) {
    const std::string v = genConversion(cg, locals, var, fToH(cg, t, Transfer::TransferNothing));
    cg.line("return " + v);
  };
  cg.indent([&] {
    if (place.bits) {
      cg.line("unit <- peek (ptr `plusPtr` " + offsetText(place) + ") :: IO " +
              unitType(*place.bits));
      cg.line("let val = P.fromIntegral " + bitsOfUnit(*place.bits, signedBits(cg, t)) +
              " :: " + f);
    } else if (embedded) {
      cg.line("let val = ptr `plusPtr` " + offsetText(place) + " :: " + f);
    } else {
      cg.line("val <- peek (ptr `plusPtr` " + offsetText(place) + ") :: IO " + f);
    }
    if (nullConv) {
      cg.line("result <- " + *nullConv + " val $ \\val' -> do");
      locals.reserve("val'");
      cg.indent([&] { returnConversion("val'"); });
      cg.line("return result");
    } else {
      returnConversion("val");
    }
  });
}

void genFieldSetter(CodeGen& cg, const Name& owner, const Field& field) {
  const Type& t = field.fieldType;
  const bool isPtr = typeIsPtr(cg, t);
  const std::string f = typeShow(foreignType(cg, t));
  const std::string valueType = isPtr ? f : typeShow(haskellType(cg, t));
  const std::string setter = fieldAccessorName("set", owner, field.fieldName);
  const FieldPlace place = fieldPlace(cg, owner, field);
  writeHaddock(
      cg, RelativeDocPosition::DocBeforeSymbol,
      accessorDoc("Set the value of the “@" + field.fieldName + "@” field.",
                  "'Data.GI.Base.Attributes.set' " + lowerName(owner) + " [ #" +
                      fieldLabel(field.fieldName) + " 'Data.GI.Base.Attributes.:=' value ]"));
  cg.line(setter + " :: MonadIO m => " + upperName(owner) + " -> " + valueType + " -> m ()");
  cg.line(setter + " s val = liftIO $ withManagedPtr s $ \\ptr -> do");
  LocalNames locals;
  for (const char* v : {"s", "ptr", "val", "unit", "old", "bits"}) locals.reserve(v);
  cg.indent([&] {
    const std::string v =
        isPtr ? std::string("val")
              : genConversion(cg, locals, "val", hToF(cg, t, Transfer::TransferNothing));
    if (!place.bits) {
      cg.line("poke (ptr `plusPtr` " + offsetText(place) + ") (" + v + " :: " + f + ")");
      return;
    }
    // The unit's other bits stay as they are.
    const BitPlace& b = *place.bits;
    const std::string unit = unitType(b);
    const std::string span = power(b.width);
    cg.line("unit <- peek (ptr `plusPtr` " + offsetText(place) + ") :: IO " + unit);
    cg.line("let old = P.fromIntegral unit :: P.Integer");
    cg.line("let bits = P.fromIntegral (" + v + " :: " + f + ") `P.mod` " + span + " :: P.Integer");
    const std::string oldBits = parenthesize(shiftedDown("old", b) + " `P.mod` " + span);
    cg.line("poke (ptr `plusPtr` " + offsetText(place) + ") (P.fromIntegral (old P.- " +
            shiftedUp(oldBits, b) + " P.+ " + shiftedUp("bits", b) + ") :: " + unit + ")");
  });
}

void genFieldClear(CodeGen& cg, const Name& owner, const Field& field,
                   std::string_view nullLiteral) {
  const std::string f = typeShow(foreignType(cg, field.fieldType));
  const std::string clear = fieldAccessorName("clear", owner, field.fieldName);
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               accessorDoc("Set the value of the “@" + field.fieldName + "@” field to `Nothing`.",
                           "'Data.GI.Base.Attributes.clear' #" + fieldLabel(field.fieldName)));
  cg.line(clear + " :: MonadIO m => " + upperName(owner) + " -> m ()");
  cg.line(clear + " s = liftIO $ withManagedPtr s $ \\ptr -> do");
  const FieldPlace place = fieldPlace(cg, owner, field);
  cg.indent([&] {
    cg.line("poke (ptr `plusPtr` " + offsetText(place) + ") (" + std::string(nullLiteral) +
            " :: " + f + ")");
  });
}

}  // namespace corvane
