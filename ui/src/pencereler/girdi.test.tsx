import { cleanup, fireEvent, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, expect, it } from "vitest";
import { girdiDavranisiniKur } from "./girdi";

afterEach(() => cleanup());

// A view's controlled field must still see the keystroke, straightened.
it("a controlled wizard field receives the straightened text", () => {
  const kaldir = girdiDavranisiniKur(document);
  const gorulen: string[] = [];
  function Alan() {
    const [v, setV] = useState("");
    return (
      <div className="sihirbaz">
        <input
          data-testid="alan"
          value={v}
          onChange={(e) => {
            gorulen.push(e.target.value);
            setV(e.target.value);
          }}
        />
      </div>
    );
  }
  const { getByTestId } = render(<Alan />);
  const alan = getByTestId("alan") as HTMLInputElement;
  fireEvent.input(alan, { target: { value: "it\u2019s" } });
  expect(gorulen).toEqual(["it's"]);
  expect(alan.value).toBe("it's");
  kaldir();
});
