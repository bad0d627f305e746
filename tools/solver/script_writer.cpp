#include "explorer.h"
