// Set-up of every front-end test file.
import { configure } from "@testing-library/react";

// waitFor and the find* queries wait for a state, never for time: the limit only has to outlast a busy two-core
// machine (their own default of one second does not).
configure({ asyncUtilTimeout: 10000 });
