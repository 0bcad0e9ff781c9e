// Labels of the editor's find and replace commands.
const metinler = {
  "monaco.bul": ["Find", "Bul"], // not given: English and Turkish
  "monaco.degistir": ["Replace", "Değiştir"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
