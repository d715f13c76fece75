#include "gir/ReaderNames.h"

namespace corvane {

const ReaderNames kReaderNames;

}  // namespace corvane
