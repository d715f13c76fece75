/*
 * Holds the list-valued defaults of a generated package's description. Each list is a
 * function-local static, built on the first call and returned by reference, so callers share one
 * copy that lasts until the program ends.
 */
#include "codegen/PackageDefaults.h"

namespace corvane {

const std::vector<std::string>& standardDeps() {
  // The upper bounds are exclusive: "text >= 1.0 && < 3" admits 2.1 but not 3.0.
  static const std::vector<std::string> deps = {"bytestring >= 0.10 && < 1",
                                                "containers >= 0.5 && < 1", "text >= 1.0 && < 3",
                                                "transformers >= 0.4 && < 1"};
  return deps;
}

const std::vector<std::string>& ghcOptions() {
  static const std::vector<std::string> options = {"-fno-warn-unused-imports",
                                                   "-fno-warn-warnings-deprecations"};
  return options;
}

const std::vector<std::string>& otherExtensions() {
  static const std::vector<std::string> extensions = {"PatternSynonyms", "ViewPatterns",
                                                      "TypeApplications"};
  return extensions;
}

// CPP is on for every module, which is why `isValidModuleComponent` refuses macro-shaped names.
const std::vector<std::string>& defaultExtensions() {
  static const std::vector<std::string> extensions = {
      "NoImplicitPrelude", "ScopedTypeVariables",     "CPP",
      "OverloadedStrings", "NegativeLiterals",        "ConstraintKinds",
      "TypeFamilies",      "MultiParamTypeClasses",   "KindSignatures",
      "FlexibleInstances", "UndecidableInstances",    "DataKinds",
      "FlexibleContexts",  "UndecidableSuperClasses", "TypeOperators"};
  return extensions;
}

}  // namespace corvane
