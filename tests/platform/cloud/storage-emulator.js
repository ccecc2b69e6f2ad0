// Runs the storage emulator of the firebase-tools package without its rules engine, which it
// would download: the project's storage rules are checked here instead, as deploy/storage.rules
// words them (a signed-in user reaches only accounting_proofs/<their id>/).
// Usage: node storage-emulator.js FIREBASE_TOOLS_FOLDER PORT PROJECT_ID
"use strict";

const [folder, port, projectId] = process.argv.slice(2);
const storage = `${folder}/node_modules/firebase-tools/lib/emulator/storage`;
const { StorageEmulator } = require(`${storage}/index.js`);
const { EmulatorRegistry } = require(`${storage}/../registry.js`);

function tokenUser(token) {
  try {
    const claims = JSON.parse(Buffer.from(token.split(".")[1], "base64url").toString());
    return claims.user_id || claims.sub;
  } catch {
    return undefined;
  }
}

const projectRules = {
  verify: async ({ path, token }) => {
    const user = token ? tokenUser(token) : undefined;
    const object = path.split("/").slice(3);  // b/<bucket>/o/<object path…>
    const permitted =
      user !== undefined && object.length > 2 && object[0] === "accounting_proofs" &&
      object[1] === user;
    return { permitted, issues: { exist: () => false, all: [] } };
  },
};

class HarnessStorageEmulator extends StorageEmulator {
  createRulesManager() {
    return { start: async () => {}, stop: async () => {}, getRuleset: () => projectRules };
  }
}

const emulator = new HarnessStorageEmulator({ projectId, host: "127.0.0.1", port: Number(port) });
emulator._rulesRuntime = { start: async () => {}, stop: async () => {} };
// Registered, as the CLI does, so that its download URLs name its own address.
EmulatorRegistry.start(emulator).then(
  () => console.log("Storage emulator ready"),
  (error) => {
    console.error(error);
    process.exit(1);
  });
