// The getter, setter and clear function of one structure or union field:
// they read and write the field at its byte offset in the value's memory.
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

std::string offsetText(const Field& field) {
  return std::to_string(field.fieldOffset.get());
}

}  // namespace

std::string overloadingDocLine() {
  return "When <" + std::string(settings::homepage) +
         "/wiki/Overloading overloading> is enabled, this is equivalent to";
}

std::string accessorName(std::string_view prefix, const Name& owner, std::string_view fieldName) {
  return std::string(prefix) + upperName(owner) + underscoresToCamelCase(fieldName);
}

std::string fieldLabel(std::string_view fieldName) {
  return lcFirst(underscoresToCamelCase(fieldName));
}

void genFieldGetter(CodeGen& cg, const Name& owner, const Field& field) {
  const Type& t = field.fieldType;
  const bool embedded = fieldIsEmbedded(cg, field);
  const std::optional<std::string> nullConv = embedded ? std::nullopt : maybeNullConvert(cg, t);
  const TypeRep hType = isoHaskellType(cg, t);
  const TypeRep result = nullConv ? maybeT(hType) : hType;
  const std::string f = spaced(typeShow(foreignType(cg, t)));
  const std::string getter = accessorName("get", owner, field.fieldName);
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               accessorDoc("Get the value of the “@" + field.fieldName + "@” field.",
                           "'Data.GI.Base.Attributes.get' " + lowerName(owner) + " #" +
                               fieldLabel(field.fieldName)));
  cg.line(getter + " :: MonadIO m => " + upperName(owner) + " -> m " + spaced(typeShow(result)));
  cg.line(getter + " s = liftIO $ withManagedPtr s $ \\ptr -> do");
  // The accessor's variables are its own: no name of the introspection data
  // is bound in it.
  LocalNames locals;
  for (const char* v : {"s", "ptr", "val", "result"}) locals.reserve(v);
  const auto returnConversion = [&](const std::string& var) {
    const std::string v = genConversion(cg, locals, var, fToH(cg, t, Transfer::TransferNothing));
    cg.line("return " + v);
  };
  cg.indent([&] {
    if (embedded) {
      cg.line("let val = ptr `plusPtr` " + offsetText(field) + " :: " + f);
    } else {
      cg.line("val <- peek (ptr `plusPtr` " + offsetText(field) + ") :: IO " + f);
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
  const std::string setter = accessorName("set", owner, field.fieldName);
  writeHaddock(
      cg, RelativeDocPosition::DocBeforeSymbol,
      accessorDoc("Set the value of the “@" + field.fieldName + "@” field.",
                  "'Data.GI.Base.Attributes.set' " + lowerName(owner) + " [ #" +
                      fieldLabel(field.fieldName) + " 'Data.GI.Base.Attributes.:=' value ]"));
  cg.line(setter + " :: MonadIO m => " + upperName(owner) + " -> " + valueType + " -> m ()");
  cg.line(setter + " s val = liftIO $ withManagedPtr s $ \\ptr -> do");
  LocalNames locals;
  for (const char* v : {"s", "ptr", "val"}) locals.reserve(v);
  cg.indent([&] {
    const std::string v =
        isPtr ? std::string("val")
              : genConversion(cg, locals, "val", hToF(cg, t, Transfer::TransferNothing));
    cg.line("poke (ptr `plusPtr` " + offsetText(field) + ") (" + v + " :: " + f + ")");
  });
}

void genFieldClear(CodeGen& cg, const Name& owner, const Field& field,
                   std::string_view nullLiteral) {
  const std::string f = typeShow(foreignType(cg, field.fieldType));
  const std::string clear = accessorName("clear", owner, field.fieldName);
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               accessorDoc("Set the value of the “@" + field.fieldName + "@” field to `Nothing`.",
                           "'Data.GI.Base.Attributes.clear' #" + fieldLabel(field.fieldName)));
  cg.line(clear + " :: MonadIO m => " + upperName(owner) + " -> m ()");
  cg.line(clear + " s = liftIO $ withManagedPtr s $ \\ptr -> do");
  cg.indent([&] {
    cg.line("poke (ptr `plusPtr` " + offsetText(field) + ") (" + std::string(nullLiteral) +
            " :: " + f + ")");
  });
}

}  // namespace corvane
