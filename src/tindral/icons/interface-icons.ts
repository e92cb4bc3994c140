import { circle, dot, line, rect } from "./drawing";

// One-colour interface drawings on a 24 by 24 grid, stroked with the current colour.

// Arrows and chevrons
export const qvArrowLeft = line("arrowLeft", "M19 12H5M11 6l-6 6 6 6");
export const qvArrowRight = line("arrowRight", "M5 12h14M13 6l6 6-6 6");
export const qvArrowUp = line("arrowUp", "M12 19V5M6 11l6-6 6 6");
export const qvArrowDown = line("arrowDown", "M12 5v14M6 13l6 6 6-6");
export const qvArrowUpRight = line("arrowUpRight", "M7 17L17 7M8 7h9v9");
export const qvArrowDownLeft = line("arrowDownLeft", "M17 7L7 17M16 17H7V8");
export const qvExpand = line("expand", "M14 4h6v6M10 20H4v-6M20 4l-6.5 6.5M4 20l6.5-6.5");
export const qvCollapse = line("collapse", "M4 14h6v6M20 10h-6V4M10 14l-6.5 6.5M14 10l6.5-6.5");
export const qvRefresh = line(
  "refresh",
  "M20 11a8 8 0 0 0-14.6-4.5M4 4v4h4M4 13a8 8 0 0 0 14.6 4.5M20 20v-4h-4",
);
export const qvUndo = line("undo", "M9 14L4 9l5-5M4 9h10a6 6 0 0 1 0 12h-3");
export const qvRedo = line("redo", "M15 14l5-5-5-5M20 9H10a6 6 0 0 0 0 12h3");
export const qvChevronLeft = line("chevronLeft", "M15 5l-7 7 7 7");
export const qvChevronRight = line("chevronRight", "M9 5l7 7-7 7");
export const qvChevronUp = line("chevronUp", "M5 15l7-7 7 7");
export const qvChevronDown = line("chevronDown", "M5 9l7 7 7-7");
export const qvChevronsLeft = line("chevronsLeft", "M12 6l-6 6 6 6M18 6l-6 6 6 6");
export const qvChevronsRight = line("chevronsRight", "M6 6l6 6-6 6M12 6l6 6-6 6");
export const qvChevronUpDown = line("chevronUpDown", "M7 9l5-5 5 5M7 15l5 5 5-5");

// Status and feedback
export const qvCheck = line("check", "M4 12.5l5 5L20 6.5");
export const qvCheckCircle = line("checkCircle", `${circle(12, 12, 9)}M8 12.5l3 3 5-6`);
export const qvDoubleCheck = line("doubleCheck", "M2 12.5l5 5L17 7.5M12 16.5l1 1L23 7.5");
export const qvClose = line("close", "M6 6l12 12M18 6L6 18");
export const qvCloseCircle = line("closeCircle", `${circle(12, 12, 9)}M9 9l6 6M15 9l-6 6`);
export const qvInfo = line("info", `${circle(12, 12, 9)}M12 11v5${dot(12, 8)}`);
export const qvAlertCircle = line("alertCircle", `${circle(12, 12, 9)}M12 7.5v5${dot(12, 16)}`);
export const qvAlertTriangle = line(
  "alertTriangle",
  `M10.3 4.2L2.6 17.5A2 2 0 0 0 4.3 20.5h15.4a2 2 0 0 0 1.7-3L13.7 4.2a2 2 0 0 0-3.4 0zM12 9.5v4${dot(12, 17)}`,
);
export const qvHelp = line(
  "help",
  `${circle(12, 12, 9)}M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7${dot(12, 16.5)}`,
);
export const qvLoader = line("loader", "M21 12a9 9 0 1 1-9-9");
export const qvBan = line("ban", `${circle(12, 12, 9)}M5.6 5.6l12.8 12.8`);

// Editing and actions
export const qvPlus = line("plus", "M12 5v14M5 12h14");
export const qvMinus = line("minus", "M5 12h14");
export const qvPlusCircle = line("plusCircle", `${circle(12, 12, 9)}M12 8v8M8 12h8`);
export const qvEdit = line("edit", "M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16zM13.5 6.5l4 4");
export const qvCopy = line(
  "copy",
  `${rect(9, 9, 11, 11, 2)}M5 15H4.5A1.5 1.5 0 0 1 3 13.5v-9A1.5 1.5 0 0 1 4.5 3h9A1.5 1.5 0 0 1 15 4.5V5`,
);
export const qvTrash = line(
  "trash",
  "M4 7h16M10 11v6M14 11v6M6 7l1 12a2 2 0 0 0 2 2h6a2 2 0 0 0 2-2l1-12M9 7V4.5A1.5 1.5 0 0 1 10.5 3h3A1.5 1.5 0 0 1 15 4.5V7",
);
export const qvDownload = line("download", "M12 4v11M7 10l5 5 5-5M4 19h16");
export const qvUpload = line("upload", "M12 15V4M7 9l5-5 5 5M4 19h16");
export const qvShare = line(
  "share",
  `${circle(18, 5, 2.5)}${circle(6, 12, 2.5)}${circle(18, 19, 2.5)}M8.2 10.8l7.6-4.4M8.2 13.2l7.6 4.4`,
);
export const qvSend = line("send", "M21 3L10 14M21 3l-7 18-4-7-7-4z");
export const qvPaperclip = line(
  "paperclip",
  "M20 11.5l-8.2 8.2a5 5 0 0 1-7.1-7.1l8.5-8.5a3.3 3.3 0 0 1 4.7 4.7l-8.5 8.5a1.7 1.7 0 0 1-2.4-2.4l7.8-7.8",
);
export const qvLink = line(
  "link",
  "M10 14a4.5 4.5 0 0 0 6.4 0l3.2-3.2a4.5 4.5 0 0 0-6.4-6.4L12 5.6M14 10a4.5 4.5 0 0 0-6.4 0l-3.2 3.2a4.5 4.5 0 0 0 6.4 6.4l1.2-1.2",
);
export const qvUnlink = line(
  "unlink",
  "M15 9l-1.5 1.5M9 15l1.5-1.5M13.2 4.4a4.5 4.5 0 0 1 6.4 6.4L18 12.4M10.8 19.6a4.5 4.5 0 0 1-6.4-6.4L6 11.6M3 3l18 18",
);
export const qvExternalLink = line(
  "externalLink",
  "M14 4h6v6M20 4l-9 9M18 14v4a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h4",
);
export const qvSearch = line("search", `${circle(11, 11, 7)}M20 20l-4-4`);
export const qvFilter = line("filter", "M3 5h18l-7 8.5V19l-4 2v-7.5z");
export const qvSort = line("sort", "M7 4v16M3 16l4 4 4-4M17 20V4M13 8l4-4 4 4");
export const qvSliders = line(
  "sliders",
  `M4 6h9M17 6h3M4 12h3M11 12h9M4 18h11M19 18h1${circle(15, 6, 2)}${circle(9, 12, 2)}${circle(17, 18, 2)}`,
);
export const qvSettings = line(
  "settings",
  `M21.4 10.4L21.4 13.6L19.0 14.2L18.5 15.4L19.8 17.5L17.5 19.8L15.4 18.5L14.2 19.0L13.6 21.4L10.4 21.4L9.8 19.0L8.6 18.5L6.5 19.8L4.2 17.5L5.5 15.4L5.0 14.2L2.6 13.6L2.6 10.4L5.0 9.8L5.5 8.6L4.2 6.5L6.5 4.2L8.6 5.5L9.8 5.0L10.4 2.6L13.6 2.6L14.2 5.0L15.4 5.5L17.5 4.2L19.8 6.5L18.5 8.6L19.0 9.8z${circle(12, 12, 3)}`,
);
export const qvMoreHorizontal = line("moreHorizontal", `${dot(5, 12)}${dot(12, 12)}${dot(19, 12)}`);
export const qvMoreVertical = line("moreVertical", `${dot(12, 5)}${dot(12, 12)}${dot(12, 19)}`);
export const qvDragHandle = line(
  "dragHandle",
  `${dot(9, 6)}${dot(15, 6)}${dot(9, 12)}${dot(15, 12)}${dot(9, 18)}${dot(15, 18)}`,
);
export const qvMenu = line("menu", "M4 6h16M4 12h16M4 18h16");
export const qvReply = line("reply", "M10 8L4 13l6 5M4 13h10a6 6 0 0 1 6 6");
export const qvForward = line("forward", "M14 8l6 5-6 5M20 13H10a6 6 0 0 0-6 6");
export const qvPin = line("pin", "M9 4h6M10 4v5l-3 4h10l-3-4V4M12 13v7");
export const qvBookmark = line(
  "bookmark",
  "M6 4.5A1.5 1.5 0 0 1 7.5 3h9A1.5 1.5 0 0 1 18 4.5V21l-6-4-6 4z",
);
export const qvArchive = line(
  "archive",
  `${rect(3, 4, 18, 4, 1)}M5 8v10a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8M10 12h4`,
);
export const qvMaximize = line("maximize", `${rect(4, 4, 16, 16, 2)}`);
export const qvMinimize = line("minimize", "M5 19h14");
export const qvPopOut = line(
  "popOut",
  "M13 4h7v7M20 4l-8 8M10 4H6a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-4",
);

// People and communication
export const qvUser = line("user", `${circle(12, 8, 4)}M4 21a8 8 0 0 1 16 0`);
export const qvUsers = line(
  "users",
  `${circle(9, 8, 3.5)}M2.5 20a6.5 6.5 0 0 1 13 0M15.5 4.6a3.5 3.5 0 0 1 0 6.8M18 14a6.5 6.5 0 0 1 3.5 6`,
);
export const qvUserPlus = line(
  "userPlus",
  `${circle(10, 8, 4)}M3 21a7 7 0 0 1 12.5-4.3M19 14v6M16 17h6`,
);
export const qvUserMinus = line("userMinus", `${circle(10, 8, 4)}M3 21a7 7 0 0 1 12.5-4.3M16 17h6`);
export const qvChat = line(
  "chat",
  "M4 5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5v10a1.5 1.5 0 0 1-1.5 1.5H9l-5 4z",
);
export const qvChatDots = line(
  "chatDots",
  `M4 5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5v10a1.5 1.5 0 0 1-1.5 1.5H9l-5 4z${dot(8, 10.5)}${dot(12, 10.5)}${dot(16, 10.5)}`,
);
export const qvThread = line(
  "thread",
  "M3 5.5A1.5 1.5 0 0 1 4.5 4h10A1.5 1.5 0 0 1 16 5.5v6a1.5 1.5 0 0 1-1.5 1.5H8l-5 4zM19 9h.5A1.5 1.5 0 0 1 21 10.5V21l-4-3h-6a1.5 1.5 0 0 1-1.5-1.5V16",
);
export const qvMail = line("mail", `${rect(3, 5, 18, 14, 2)}M3.5 6.5L12 13l8.5-6.5`);
export const qvAt = line(
  "at",
  `${circle(12, 12, 4)}M16 8v5a2.5 2.5 0 0 0 5 0v-1a9 9 0 1 0-3.5 7.1`,
);
export const qvHash = line("hash", "M5 9h15M4 15h15M10 4L8 20M16 4l-2 16");
export const qvBell = line("bell", "M6 16V11a6 6 0 0 1 12 0v5l2 2H4zM10 21h4");
export const qvBellOff = line(
  "bellOff",
  "M6 11a6 6 0 0 1 .8-3M9.5 5.5A6 6 0 0 1 18 11v4M18 18H4l2-2v-3M10 21h4M3 3l18 18",
);
export const qvPhone = line(
  "phone",
  "M5 4h3.5l1.8 4.5-2.3 1.4a11 11 0 0 0 6.1 6.1l1.4-2.3L20 15.5V19a1.5 1.5 0 0 1-1.6 1.5A16.5 16.5 0 0 1 3.5 5.6 1.5 1.5 0 0 1 5 4z",
);
export const qvPhoneOff = line(
  "phoneOff",
  "M10.7 13.3a11 11 0 0 0 3.4 2.7l1.4-2.3L20 15.5V19a1.5 1.5 0 0 1-1.6 1.5 16.5 16.5 0 0 1-9.3-3.8M6.3 14.3A16.5 16.5 0 0 1 3.5 5.6 1.5 1.5 0 0 1 5 4h3.5l1.8 4.5-1.8 1.1M3 21L21 3",
);
export const qvVideo = line("video", `${rect(3, 6, 13, 12, 2)}M16 10.5l5-3v9l-5-3`);
export const qvVideoOff = line(
  "videoOff",
  "M16 10.5l5-3v9l-5-3M10 6h4a2 2 0 0 1 2 2v4M16 16a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2M3 3l18 18",
);
export const qvMic = line("mic", `${rect(9, 3, 6, 11, 3)}M5 11a7 7 0 0 0 14 0M12 18v3`);
export const qvMicOff = line(
  "micOff",
  "M15 10V6a3 3 0 0 0-5.7-1.3M9 9v2a3 3 0 0 0 4.6 2.5M19 11a7 7 0 0 1-1.2 3.9M5 11a7 7 0 0 0 10.7 5.9M12 18v3M3 3l18 18",
);
export const qvScreenShare = line(
  "screenShare",
  `${rect(2, 4, 20, 13, 2)}M8 21h8M12 17v4M12 13V8M9.5 10.5L12 8l2.5 2.5`,
);
export const qvHeadphones = line(
  "headphones",
  "M4 18v-6a8 8 0 0 1 16 0v6M4 15h3v6H5.5A1.5 1.5 0 0 1 4 19.5zM20 15h-3v6h1.5a1.5 1.5 0 0 0 1.5-1.5z",
);
export const qvVolume = line(
  "volume",
  "M4 9.5h3.5L12 5v14l-4.5-4.5H4zM16 9a4 4 0 0 1 0 6M18.5 6.5a7.5 7.5 0 0 1 0 11",
);
export const qvVolumeOff = line(
  "volumeOff",
  "M4 9.5h3.5L12 5v14l-4.5-4.5H4zM16 9.5l5 5M21 9.5l-5 5",
);
export const qvCamera = line(
  "camera",
  `M4 8h3l1.5-2.5h7L17 8h3a1 1 0 0 1 1 1v9a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1z${circle(12, 13, 3.5)}`,
);
export const qvSmile = line(
  "smile",
  `${circle(12, 12, 9)}M8.5 14a4.5 4.5 0 0 0 7 0${dot(9, 9.5)}${dot(15, 9.5)}`,
);
export const qvThumbsUp = line(
  "thumbsUp",
  "M7 10v10H4V10zM7 10l4-7a2 2 0 0 1 2.5 2.3L13 9h5.5a2 2 0 0 1 2 2.4l-1.4 7A2 2 0 0 1 17.1 20H7",
);
export const qvHeart = line(
  "heart",
  "M12 20s-8-4.6-8-10.3A4.5 4.5 0 0 1 12 7a4.5 4.5 0 0 1 8 2.7C20 15.4 12 20 12 20z",
);
export const qvStar = line(
  "star",
  "M12 3.5l2.6 5.4 5.9.8-4.3 4.1 1 5.8L12 16.8l-5.2 2.8 1-5.8-4.3-4.1 5.9-.8z",
);

// Time and planning
export const qvCalendar = line("calendar", `${rect(3, 5, 18, 16, 2)}M3 10h18M8 3v4M16 3v4`);
export const qvCalendarPlus = line(
  "calendarPlus",
  `${rect(3, 5, 18, 16, 2)}M3 10h18M8 3v4M16 3v4M12 13v5M9.5 15.5h5`,
);
export const qvClock = line("clock", `${circle(12, 12, 9)}M12 7v5l3 2`);
export const qvTimer = line(
  "timer",
  `${circle(12, 13.5, 7.5)}M12 10v3.5l2 1.5M10 2.5h4M18.5 6.5l1.5-1.5`,
);
export const qvHistory = line("history", "M3.5 12A8.5 8.5 0 1 0 6 6M3 3v4.5h4.5M12 8v4.5l3 2");
export const qvPlay = line(
  "play",
  "M7 4.5v15a.8.8 0 0 0 1.2.7l12-7.5a.8.8 0 0 0 0-1.4l-12-7.5A.8.8 0 0 0 7 4.5z",
);
export const qvPause = line("pause", "M8 5v14M16 5v14");
export const qvStop = line("stop", rect(5, 5, 14, 14, 2));
export const qvRecord = line("record", `${circle(12, 12, 9)}${circle(12, 12, 4)}`);
export const qvFlag = line("flag", "M5 21V4M5 4h12l-2 4.5L17 13H5");
export const qvTag = line("tag", `M3 12V4.5A1.5 1.5 0 0 1 4.5 3H12l9 9-9 9z${dot(7.5, 7.5)}`);
export const qvList = line(
  "list",
  `M9 6h11M9 12h11M9 18h11${dot(4.5, 6)}${dot(4.5, 12)}${dot(4.5, 18)}`,
);
export const qvChecklist = line(
  "checklist",
  "M3 6l1.5 1.5L7 5M3 12l1.5 1.5L7 11M3 18l1.5 1.5L7 17M11 6h10M11 12h10M11 18h10",
);
export const qvGrid = line(
  "grid",
  `${rect(4, 4, 6.5, 6.5, 1.5)}${rect(13.5, 4, 6.5, 6.5, 1.5)}${rect(4, 13.5, 6.5, 6.5, 1.5)}${rect(13.5, 13.5, 6.5, 6.5, 1.5)}`,
);
export const qvBoard = line("board", `${rect(3, 4, 18, 16, 2)}M9 4v16M15 4v16`);
export const qvSidebar = line("sidebar", `${rect(3, 4, 18, 16, 2)}M9 4v16`);
export const qvLayers = line("layers", "M12 3l9 5-9 5-9-5zM3 12.5l9 5 9-5M3 17l9 5 9-5");
export const qvTarget = line("target", `${circle(12, 12, 9)}${circle(12, 12, 5)}${dot(12, 12)}`);

// Objects
export const qvHome = line(
  "home",
  "M4 10.5L12 4l8 6.5V19a1.5 1.5 0 0 1-1.5 1.5H15v-6H9v6H5.5A1.5 1.5 0 0 1 4 19z",
);
export const qvFile = line(
  "file",
  "M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8zM14 3v5h5",
);
export const qvFileText = line(
  "fileText",
  "M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8zM14 3v5h5M9 13h6M9 17h6",
);
export const qvFolder = line(
  "folder",
  "M3 7a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z",
);
export const qvFolderPlus = line(
  "folderPlus",
  "M3 7a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2zM12 11v6M9 14h6",
);
export const qvImage = line(
  "image",
  `${rect(3, 4, 18, 16, 2)}${circle(8.5, 9.5, 1.5)}M21 15l-5-5-9 10`,
);
export const qvInbox = line(
  "inbox",
  "M3 13l2.5-8h13l2.5 8v5a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2zM3 13h5l1.5 3h5L16 13h5",
);
export const qvLock = line("lock", `${rect(5, 11, 14, 10, 2)}M8 11V7.5a4 4 0 0 1 8 0V11`);
export const qvUnlock = line("unlock", `${rect(5, 11, 14, 10, 2)}M8 11V7.5a4 4 0 0 1 7.7-1.5`);
export const qvKey = line("key", `${circle(8, 15, 4.5)}M11.2 11.8L20 3M16.5 6.5l2.5 2.5M14 9l2 2`);
export const qvEye = line(
  "eye",
  `M2.5 12S6 5 12 5s9.5 7 9.5 7-3.5 7-9.5 7-9.5-7-9.5-7z${circle(12, 12, 3)}`,
);
export const qvEyeOff = line(
  "eyeOff",
  "M10 5.2A9.6 9.6 0 0 1 12 5c6 0 9.5 7 9.5 7a16.5 16.5 0 0 1-2.4 3.3M6.6 6.6A16 16 0 0 0 2.5 12S6 19 12 19a9.3 9.3 0 0 0 5.4-1.6M9.9 9.9a3 3 0 0 0 4.2 4.2M3 3l18 18",
);
export const qvGlobe = line(
  "globe",
  `${circle(12, 12, 9)}M3 12h18M12 3a14 14 0 0 1 0 18M12 3a14 14 0 0 0 0 18`,
);
export const qvSun = line(
  "sun",
  `${circle(12, 12, 4)}M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4`,
);
export const qvMoon = line("moon", "M20 14.5A8.5 8.5 0 1 1 9.5 4 6.5 6.5 0 0 0 20 14.5z");
export const qvBolt = line("bolt", "M13 2L4 14h7l-1 8 9-12h-7z");
export const qvSparkles = line(
  "sparkles",
  "M10 3l1.8 5.2L17 10l-5.2 1.8L10 17l-1.8-5.2L3 10l5.2-1.8zM18 14l.9 2.1L21 17l-2.1.9L18 20l-.9-2.1L15 17l2.1-.9z",
);
export const qvBot = line(
  "bot",
  `${rect(4, 8, 16, 12, 3)}M12 8V4M9.5 4h5M2 13v3M22 13v3${dot(9, 13.5)}${dot(15, 13.5)}M9.5 17h5`,
);
export const qvCode = line("code", "M8 7l-5 5 5 5M16 7l5 5-5 5M14 4l-4 16");
export const qvText = line("text", "M5 6V4h14v2M12 4v16M9 20h6");
export const qvBold = line("bold", "M7 4h6a4 4 0 0 1 0 8H7zM7 12h7a4 4 0 0 1 0 8H7z");
export const qvItalic = line("italic", "M10 4h8M6 20h8M14 4l-4 16");
export const qvUnderline = line("underline", "M7 4v7a5 5 0 0 0 10 0V4M5 20h14");
export const qvStrikethrough = line(
  "strikethrough",
  "M4 12h16M16.5 7A4 3.5 0 0 0 12 4.5c-2.5 0-4.5 1.3-4.5 3.3 0 1.5 1 2.6 3.5 3.2M8 17a4.5 3.5 0 0 0 4.5 2.5c2.7 0 4.5-1.4 4.5-3.4a3 3 0 0 0-.6-1.8",
);
export const qvQuote = line(
  "quote",
  "M4 11h5v7H4zM4 11c0-3 1.5-5 4-6M14 11h5v7h-5zM14 11c0-3 1.5-5 4-6",
);
export const qvLogout = line(
  "logout",
  "M10 20H6a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2h4M15 16l4-4-4-4M19 12H9",
);
export const qvLogin = line(
  "login",
  "M14 4h4a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-4M10 16l4-4-4-4M14 12H4",
);
export const qvRocket = line(
  "rocket",
  `M12 15l-3-3c1.5-4.5 4.5-8 10-9-1 5.5-4.5 8.5-9 10zM9 12H5l2.5-3.5H11M12 15v4l3.5-2.5V13M6.5 16.5L4 20${dot(15, 9)}`,
);
export const qvBriefcase = line(
  "briefcase",
  `${rect(3, 7, 18, 13, 2)}M9 7V5a1 1 0 0 1 1-1h4a1 1 0 0 1 1 1v2M3 13h18`,
);
export const qvChart = line("chart", "M4 20V4M4 20h16M8 16v-5M12 16V8M16 16v-3");
export const qvDevice = line("device", `${rect(3, 4, 18, 12, 2)}M8 20h8M12 16v4`);
export const qvMobile = line("mobile", `${rect(7, 2.5, 10, 19, 2)}M11 18.5h2`);
export const qvGift = line(
  "gift",
  `${rect(3, 8, 18, 4, 1)}M5 12v7a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1v-7M12 8v12M12 8C11 5 9.5 4 8 4a2 2 0 0 0 0 4M12 8c1-3 2.5-4 4-4a2 2 0 0 1 0 4`,
);
export const qvPalette = line(
  "palette",
  `M12 3a9 9 0 0 0 0 18c1 0 1.5-.7 1.5-1.5 0-1.2-1-1.5-1-2.5s.8-1.5 2-1.5H17a4 4 0 0 0 4-4c0-4.7-4-8.5-9-8.5z${dot(7.5, 11)}${dot(10, 7)}${dot(15, 7.5)}`,
);
