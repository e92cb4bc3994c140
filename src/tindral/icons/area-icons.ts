import { circle, dot, duo, rect } from "./drawing";

// Two-colour drawings for the main areas: an outline over a faint fill of the same colour.

export const qvAreaHome = duo(
  "areaHome",
  "M4 10.5L12 4l8 6.5V19a1.5 1.5 0 0 1-1.5 1.5h-13A1.5 1.5 0 0 1 4 19z",
  "M4 10.5L12 4l8 6.5V19a1.5 1.5 0 0 1-1.5 1.5H15v-6H9v6H5.5A1.5 1.5 0 0 1 4 19z",
);
export const qvAreaTask = duo(
  "areaTask",
  rect(4, 4, 16, 16, 3),
  `${rect(4, 4, 16, 16, 3)}M8 12l3 3 5-6`,
);
export const qvAreaDoc = duo(
  "areaDoc",
  "M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z",
  "M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8zM14 3v5h5M9 13h6M9 17h4",
);
export const qvAreaFile = duo(
  "areaFile",
  "M3 7a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z",
  "M3 7a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2zM3 11h18",
);
export const qvAreaChat = duo(
  "areaChat",
  "M4 5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5v10a1.5 1.5 0 0 1-1.5 1.5H9l-5 4z",
  `M4 5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5v10a1.5 1.5 0 0 1-1.5 1.5H9l-5 4zM8 9h8M8 12.5h5`,
);
export const qvAreaMeet = duo(
  "areaMeet",
  rect(3, 6, 13, 12, 2),
  `${rect(3, 6, 13, 12, 2)}M16 10.5l5-3v9l-5-3${circle(9.5, 10.5, 1.8)}M6.5 15.5a3 3 0 0 1 6 0`,
);
export const qvAreaCalendar = duo(
  "areaCalendar",
  rect(3, 5, 18, 16, 2),
  `${rect(3, 5, 18, 16, 2)}M3 10h18M8 3v4M16 3v4${dot(8, 14)}${dot(12, 14)}${dot(16, 14)}${dot(8, 17.5)}${dot(12, 17.5)}`,
);
export const qvAreaRocket = duo(
  "areaRocket",
  "M12 15l-3-3c1.5-4.5 4.5-8 10-9-1 5.5-4.5 8.5-9 10z",
  `M12 15l-3-3c1.5-4.5 4.5-8 10-9-1 5.5-4.5 8.5-9 10zM9 12H5l2.5-3.5H11M12 15v4l3.5-2.5V13M6.5 16.5L4 20${dot(15, 9)}`,
);
export const qvAreaSearch = duo("areaSearch", circle(11, 11, 7), `${circle(11, 11, 7)}M20 20l-4-4`);
export const qvAreaAssistant = duo(
  "areaAssistant",
  "M10 3l1.8 5.2L17 10l-5.2 1.8L10 17l-1.8-5.2L3 10l5.2-1.8z",
  "M10 3l1.8 5.2L17 10l-5.2 1.8L10 17l-1.8-5.2L3 10l5.2-1.8zM18 14l.9 2.1L21 17l-2.1.9L18 20l-.9-2.1L15 17l2.1-.9z",
);
export const qvAreaStory = duo(
  "areaStory",
  circle(12, 12, 6),
  `${circle(12, 12, 6)}M12 3a9 9 0 0 1 9 9M21 12a9 9 0 0 1-9 9M12 21a9 9 0 0 1-9-9M3 12a9 9 0 0 1 9-9`,
);
export const qvAreaNotification = duo(
  "areaNotification",
  "M6 16V11a6 6 0 0 1 12 0v5l2 2H4z",
  "M6 16V11a6 6 0 0 1 12 0v5l2 2H4zM10 21h4",
);
