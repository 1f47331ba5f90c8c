#include "platform/rtl/FormatSettings.h"

namespace rtl {

// In a browser page the page reads the decimal symbol of the browser's
// language and hands it to the core (web/PageEntryPoints.h); there are no
// regional settings of the process to read.
TFormatSettings FormatSettings;

}  // namespace rtl
