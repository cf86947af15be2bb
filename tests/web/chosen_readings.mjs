// Clock readings the accessibility tests hand the page, one a tick, for sentences where a fault
// in what is heard would show: a grave accent and the double space an empty qualifier leaves,
// a canned line, and the longest sentence, which the label's box clips.
export const CHOSEN_READINGS = ['12:00:00.97', '00:00:05.00', '11:02:05.00'].map((text) => {
  const [hour, minute, second, hundredths] = text.split(/[:.]/).map(Number);
  return { hour, minute, second, hundredths };
});
