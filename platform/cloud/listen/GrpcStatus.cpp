/*
 * Turns a gRPC call's status, or the google.rpc.Status a target change carries, into a CloudError.
 * The numeric code is mapped to one of the codes:: strings, and the service's message is kept with
 * surrounding whitespace trimmed.
 */
#include "listen/GrpcStatus.h"

namespace corvane::platform::cloud::listen {

namespace {

// Takes an int so both status types' codes fit. OUT_OF_RANGE shares the invalid-argument text, and
// every code not listed here, OK and UNKNOWN included, becomes the internal code.
const char* codeText(int code) {
  switch (code) {
    case grpc::StatusCode::CANCELLED:
      return codes::kCancelled;
    case grpc::StatusCode::INVALID_ARGUMENT:
    case grpc::StatusCode::OUT_OF_RANGE:
      return codes::kInvalidArgument;
    case grpc::StatusCode::DEADLINE_EXCEEDED:
      return codes::kDeadlineExceeded;
    case grpc::StatusCode::NOT_FOUND:
      return codes::kNotFound;
    case grpc::StatusCode::ALREADY_EXISTS:
      return codes::kAlreadyExists;
    case grpc::StatusCode::PERMISSION_DENIED:
      return codes::kPermissionDenied;
    case grpc::StatusCode::RESOURCE_EXHAUSTED:
      return codes::kResourceExhausted;
    case grpc::StatusCode::FAILED_PRECONDITION:
      return codes::kFailedPrecondition;
    case grpc::StatusCode::ABORTED:
      return codes::kAborted;
    case grpc::StatusCode::UNAVAILABLE:
      return codes::kUnavailable;
    case grpc::StatusCode::UNAUTHENTICATED:
      return codes::kUnauthenticated;
    default:
      return codes::kInternal;
  }
}

}  // namespace

CloudError errorOf(const grpc::Status& status) {
  return CloudError(QString::fromLatin1(codeText(status.error_code())),
                    QString::fromStdString(status.error_message()).trimmed());
}

CloudError errorOf(const google::rpc::Status& status) {
  return CloudError(QString::fromLatin1(codeText(status.code())),
                    QString::fromStdString(status.message()).trimmed());
}

}  // namespace corvane::platform::cloud::listen
