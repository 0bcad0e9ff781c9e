// The main window's Git records, summaries and summary refresh, for the views deep in the tab area that show a
// line of Git state (the source editor's notice).
import { createContext, useContext } from "react";
import type { GitBaglami } from "../sekme/arayuz";

export const GitBaglamiIcerigi = createContext<GitBaglami | null>(null);

export const useGitBaglami = (): GitBaglami | null => useContext(GitBaglamiIcerigi);
