/*
 * Reports the milliseconds elapsed on the steady clock since this backend was constructed.
 */
#include "bench/counting_backend.h"

namespace bench {

platform::Millis CountingBackend::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace bench
