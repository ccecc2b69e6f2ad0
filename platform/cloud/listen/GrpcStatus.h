#pragma once
// The CloudError that a status of the gRPC service stands for: the code of the service's list
// ("permission-denied" for PERMISSION_DENIED, …) and the service's own message.

#include <grpcpp/support/status.h>

#include "google/rpc/status.pb.h"
#include "platform/CloudError.h"

namespace corvane::platform::cloud::listen {

CloudError errorOf(const grpc::Status& status);
// A target's cause of removal, as TargetChange carries it.
CloudError errorOf(const google::rpc::Status& status);

}  // namespace corvane::platform::cloud::listen
