import type { ReactElement } from "react";
import { multi } from "./drawing";

// Many-colour drawings: the product marks, file types and outside services, in simplified forms
// of our own. They keep their colours whatever the text colour.

const BRAND = { yellow: "#FCB504", red: "#FD3F67", blue: "#0AC9EF", green: "#05D6A2" };

/** The product mark: four rounded bands in the brand colours. */
export const qvMuLogo = multi(
  "muLogo",
  <g stroke="none">
    <rect x="3" y="3" width="8.5" height="8.5" rx="3" fill={BRAND.yellow} />
    <rect x="12.5" y="3" width="8.5" height="8.5" rx="3" fill={BRAND.red} />
    <rect x="3" y="12.5" width="8.5" height="8.5" rx="3" fill={BRAND.blue} />
    <rect x="12.5" y="12.5" width="8.5" height="8.5" rx="3" fill={BRAND.green} />
  </g>,
);

/** The product mark in one colour (the current colour), as toasts show it. */
export const qvLogo = multi(
  "logo",
  <g stroke="none" fill="currentColor">
    <rect x="3" y="3" width="8.5" height="8.5" rx="3" />
    <rect x="12.5" y="3" width="8.5" height="8.5" rx="3" opacity="0.75" />
    <rect x="3" y="12.5" width="8.5" height="8.5" rx="3" opacity="0.75" />
    <rect x="12.5" y="12.5" width="8.5" height="8.5" rx="3" opacity="0.5" />
  </g>,
);

export const qvMuWordmark = multi(
  "muWordmark",
  <g stroke="none">
    <circle cx="12" cy="12" r="10" fill="#051F24" />
    <path
      d="M12 6.5a5.5 5.5 0 1 0 3.6 9.7l1.9 1.9 1.2-1.2-1.9-1.9A5.5 5.5 0 0 0 12 6.5z"
      fill={BRAND.green}
    />
    <circle cx="12" cy="12" r="3" fill="#051F24" />
  </g>,
);

/** A page with a folded corner and a coloured label, the shape every file-type icon shares. */
function fileType(name: string, color: string, label: string) {
  return multi(
    name,
    <g stroke="none">
      <path d="M6 2h8.5L20 7.5V20a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2z" fill="#EEF2F3" />
      <path d="M14.5 2v4a1.5 1.5 0 0 0 1.5 1.5h4z" fill="#CAD9DC" />
      <rect x="2" y="12" width="16" height="7.5" rx="1.5" fill={color} />
      <text
        x="10"
        y="17.6"
        fill="#ffffff"
        fontSize="5.2"
        fontWeight="700"
        fontFamily="system-ui, sans-serif"
        textAnchor="middle"
      >
        {label}
      </text>
    </g>,
  );
}

export const qvFilePdf = fileType("filePdf", "#E5322D", "PDF");
export const qvFileDoc = fileType("fileDoc", "#2B73D6", "DOC");
export const qvFileSheet = fileType("fileSheet", "#1E9E57", "XLS");
export const qvFileSlides = fileType("fileSlides", "#E8711C", "PPT");
export const qvFileVideo = fileType("fileVideo", "#8B5CF6", "MP4");
export const qvFileImage = fileType("fileImage", "#0FC8EF", "IMG");
export const qvFileAudio = fileType("fileAudio", "#EC4899", "MP3");
export const qvFileZip = fileType("fileZip", "#A16207", "ZIP");
export const qvFileCode = fileType("fileCode", "#334155", "</>");
export const qvFileGeneric = fileType("fileGeneric", "#ABB9BC", "FILE");

export const qvGoogle = multi(
  "google",
  <g fill="none" strokeWidth="3.4" strokeLinecap="butt">
    <path d="M19.6 10.4A8 8 0 1 0 19 15" stroke="#4285F4" strokeDasharray="0" />
    <path d="M5.2 7.6A8 8 0 0 1 17.3 6" stroke="#EA4335" />
    <path d="M4.5 15.3a8 8 0 0 1-.3-7.6" stroke="#FBBC05" />
    <path d="M17 18.3A8 8 0 0 1 4.6 15.4" stroke="#34A853" />
    <path d="M12 12h8" stroke="#4285F4" />
  </g>,
);

export const qvGoogleCalendar = multi(
  "googleCalendar",
  <g stroke="none">
    <rect x="3" y="3" width="18" height="18" rx="3" fill="#ffffff" />
    <path d="M3 7V6a3 3 0 0 1 3-3h12a3 3 0 0 1 3 3v1z" fill="#4285F4" />
    <rect x="3" y="3" width="18" height="18" rx="3" fill="none" stroke="#DADCE0" strokeWidth="1" />
    <text
      x="12"
      y="17.5"
      fill="#1A73E8"
      fontSize="8"
      fontWeight="700"
      fontFamily="system-ui, sans-serif"
      textAnchor="middle"
    >
      31
    </text>
  </g>,
);

function googleEditor(name: string, color: string, mark: ReactElement) {
  return multi(
    name,
    <g stroke="none">
      <path d="M6 2h8.5L20 7.5V20a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2z" fill={color} />
      <path d="M14.5 2v4a1.5 1.5 0 0 0 1.5 1.5h4z" fill="#ffffff" opacity="0.45" />
      {mark}
    </g>,
  );
}

export const qvGoogleDocs = googleEditor(
  "googleDocs",
  "#4285F4",
  <path d="M8 11h8M8 14h8M8 17h5" stroke="#ffffff" strokeWidth="1.5" />,
);
export const qvGoogleSheets = googleEditor(
  "googleSheets",
  "#0F9D58",
  <path d="M8 11h8v7H8zM8 14.5h8M12 11v7" stroke="#ffffff" strokeWidth="1.3" fill="none" />,
);
export const qvGoogleSlides = googleEditor(
  "googleSlides",
  "#F4B400",
  <rect x="8" y="11" width="8" height="6" rx="1" stroke="#ffffff" strokeWidth="1.5" fill="none" />,
);

export const qvGoogleDrive = multi(
  "googleDrive",
  <g stroke="none">
    <path d="M8.6 3h6.8l6.6 11.4h-6.8z" fill="#FBBC04" />
    <path d="M8.6 3L2 14.4l3.4 5.9L12 8.9z" fill="#34A853" />
    <path d="M5.4 20.3L8.8 14.4H22l-3.4 5.9z" fill="#4285F4" />
  </g>,
);

export const qvFigma = multi(
  "figma",
  <g stroke="none">
    <path d="M8.5 2.5H12v6H8.5a3 3 0 0 1 0-6z" fill="#F24E1E" />
    <path d="M12 2.5h3.5a3 3 0 0 1 0 6H12z" fill="#FF7262" />
    <path d="M8.5 8.5H12v6H8.5a3 3 0 0 1 0-6z" fill="#A259FF" />
    <circle cx="15.5" cy="11.5" r="3" fill="#1ABCFE" />
    <path d="M8.5 14.5H12v3a3 3 0 1 1-3.5-3z" fill="#0ACF83" />
  </g>,
);

export const qvApple = multi(
  "apple",
  <g stroke="none" fill="currentColor">
    <path d="M16.4 12.6c0-2.2 1.8-3.2 1.9-3.3a4.2 4.2 0 0 0-3.2-1.8c-1.4-.1-2.7.8-3.3.8-.7 0-1.7-.8-2.9-.8a4.3 4.3 0 0 0-3.6 2.2c-1.6 2.7-.4 6.6 1.1 8.8.7 1.1 1.6 2.3 2.8 2.2 1.1 0 1.5-.7 2.9-.7 1.3 0 1.7.7 2.9.7 1.2 0 2-1.1 2.7-2.2a9.4 9.4 0 0 0 1.2-2.5 3.9 3.9 0 0 1-2.5-3.4zM14.2 6a3.9 3.9 0 0 0 .9-2.8 4 4 0 0 0-2.6 1.3 3.7 3.7 0 0 0-.9 2.7A3.3 3.3 0 0 0 14.2 6z" />
  </g>,
);

export const qvGithub = multi(
  "github",
  <g stroke="none" fill="currentColor">
    <path d="M12 2.5a9.5 9.5 0 0 0-3 18.5c.5.1.7-.2.7-.5v-1.7c-2.6.6-3.2-1.2-3.2-1.2-.4-1.1-1-1.4-1-1.4-.9-.6.1-.6.1-.6.9.1 1.4 1 1.4 1 .9 1.5 2.3 1 2.8.8.1-.6.3-1 .6-1.3-2.1-.2-4.3-1-4.3-4.7 0-1 .4-1.9 1-2.6-.1-.2-.4-1.2.1-2.5 0 0 .8-.3 2.6 1a9 9 0 0 1 4.7 0c1.8-1.3 2.6-1 2.6-1 .5 1.3.2 2.3.1 2.5.6.7 1 1.5 1 2.6 0 3.7-2.2 4.5-4.3 4.7.3.3.6.9.6 1.8v2.6c0 .3.2.6.7.5A9.5 9.5 0 0 0 12 2.5z" />
  </g>,
);

export const qvSlack = multi(
  "slack",
  <g stroke="none">
    <rect x="10" y="3" width="3.5" height="9" rx="1.75" fill="#36C5F0" />
    <rect x="12" y="10" width="9" height="3.5" rx="1.75" fill="#2EB67D" />
    <rect x="10.5" y="12" width="3.5" height="9" rx="1.75" fill="#ECB22E" />
    <rect x="3" y="10.5" width="9" height="3.5" rx="1.75" fill="#E01E5A" />
  </g>,
);
