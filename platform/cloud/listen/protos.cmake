# firestore_protos: the document database's gRPC service, compiled from the .proto files of
# google-proto-files (installed at configure time by scripts/install-proto-files) against
# Debian's protobuf and gRPC.
find_package(Protobuf REQUIRED)
find_package(gRPC CONFIG REQUIRED)
find_program(CORVANE_GRPC_CPP_PLUGIN grpc_cpp_plugin REQUIRED)

set(CORVANE_PROTO_FILES ${CMAKE_BINARY_DIR}/proto-files CACHE PATH
    "Where scripts/install-proto-files puts the service's .proto files")
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-proto-files ${CORVANE_PROTO_FILES}
  RESULT_VARIABLE proto_files_status)
if(NOT proto_files_status EQUAL 0)
  message(FATAL_ERROR "Cannot install the document database's .proto files")
endif()

set(firestore_proto_names
  google/firestore/v1/aggregation_result google/firestore/v1/bloom_filter
  google/firestore/v1/common google/firestore/v1/document google/firestore/v1/explain_stats
  google/firestore/v1/firestore google/firestore/v1/pipeline google/firestore/v1/query
  google/firestore/v1/query_profile google/firestore/v1/write
  google/api/annotations google/api/client google/api/field_behavior google/api/http
  google/api/launch_stage google/api/routing
  google/rpc/status google/type/latlng)
set(proto_out ${CMAKE_CURRENT_BINARY_DIR}/protos)
set(proto_inputs)
set(proto_sources)
foreach(name IN LISTS firestore_proto_names)
  list(APPEND proto_inputs ${CORVANE_PROTO_FILES}/${name}.proto)
  list(APPEND proto_sources ${proto_out}/${name}.pb.cc ${proto_out}/${name}.pb.h)
endforeach()
set(grpc_sources ${proto_out}/google/firestore/v1/firestore.grpc.pb.cc
                 ${proto_out}/google/firestore/v1/firestore.grpc.pb.h)
# Debian's well-known types come first, so that the generated code matches the protobuf library
# it links.
add_custom_command(
  OUTPUT ${proto_sources}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${proto_out}
  COMMAND protobuf::protoc -I${Protobuf_INCLUDE_DIRS} -I${CORVANE_PROTO_FILES}
          --cpp_out=${proto_out} ${proto_inputs}
  DEPENDS ${proto_inputs}
  COMMENT "Compiling the document database's .proto files")
add_custom_command(
  OUTPUT ${grpc_sources}
  COMMAND protobuf::protoc -I${Protobuf_INCLUDE_DIRS} -I${CORVANE_PROTO_FILES}
          --grpc_out=${proto_out} --plugin=protoc-gen-grpc=${CORVANE_GRPC_CPP_PLUGIN}
          ${CORVANE_PROTO_FILES}/google/firestore/v1/firestore.proto
  DEPENDS ${CORVANE_PROTO_FILES}/google/firestore/v1/firestore.proto ${proto_sources}
  COMMENT "Compiling the document database's gRPC service")

add_library(firestore_protos STATIC ${proto_sources} ${grpc_sources})
target_include_directories(firestore_protos SYSTEM PUBLIC ${proto_out})
target_link_libraries(firestore_protos PUBLIC protobuf::libprotobuf gRPC::grpc++)
# Generated code, not ours: no warnings of the project's own flags.
target_compile_options(firestore_protos PRIVATE -w)
if(WIN32)
  # windows.h (which gRPC's headers include) defines IGNORE, IN, OPTIONAL... as macros, and the
  # generated headers name enum values so; protobuf takes them out of the way for MSVC only.
  # The generated headers come first in every file that sees them, before any windows.h.
  target_compile_options(firestore_protos PUBLIC
    "SHELL:-include google/firestore/v1/firestore.pb.h" "SHELL:-include google/rpc/status.pb.h")
endif()
