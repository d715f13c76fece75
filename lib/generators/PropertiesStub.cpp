// Temporary stand-in for the property generators while they are built.
#include "generators/Properties.h"

namespace corvane {

void genObjectProperties(CodeGen&, const Name&, const Object&) {}
void genInterfaceProperties(CodeGen&, const Name&, const Interface&) {}
void genNamespacedPropLabels(CodeGen&, const Name&, const std::vector<Property>&,
                             const std::vector<Method>&) {}

}  // namespace corvane
