#include "reports/releasetest.h"
