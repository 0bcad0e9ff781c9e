// Labels of the editor's find and replace commands.
const metinler = {
  "monaco.bul": ["Find", "Bul"], // draft wording, both texts
  "monaco.degistir": ["Replace", "Değiştir"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
