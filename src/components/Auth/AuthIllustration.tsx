import "./AuthIllustration.css";

export type IllustrationKind = "workspace" | "team";

const BRAND = { yellow: "#FCB504", red: "#FD3F67", blue: "#0AC9EF", green: "#05D6A2" };

/** A drawing of the workspace (a board, a chat and a call) or of a team, in brand colours. */
export function AuthIllustration({ kind }: { kind: IllustrationKind }) {
  return (
    <div className="auth-illustration" aria-hidden="true">
      {kind === "team" ? <TeamDrawing /> : <WorkspaceDrawing />}
    </div>
  );
}

function WorkspaceDrawing() {
  return (
    <svg viewBox="0 0 420 320" width="100%" role="presentation">
      {/* The board window. */}
      <rect x="20" y="30" width="280" height="220" rx="18" fill="#ffffff" opacity="0.08" />
      <rect x="20" y="30" width="280" height="34" rx="18" fill="#ffffff" opacity="0.06" />
      <circle cx="42" cy="47" r="5" fill={BRAND.red} />
      <circle cx="58" cy="47" r="5" fill={BRAND.yellow} />
      <circle cx="74" cy="47" r="5" fill={BRAND.green} />
      {[0, 1, 2].map((column) => (
        <g key={column} transform={`translate(${36 + column * 88} 80)`}>
          <rect width="76" height="8" rx="4" fill="#ffffff" opacity="0.25" />
          {[0, 1, 2].slice(0, 3 - (column % 2)).map((row) => (
            <g key={row} transform={`translate(0 ${20 + row * 48})`}>
              <rect width="76" height="40" rx="8" fill="#ffffff" opacity="0.12" />
              <rect
                x="8"
                y="10"
                width="6"
                height="20"
                rx="3"
                fill={[BRAND.blue, BRAND.yellow, BRAND.green][(row + column) % 3]}
              />
              <rect x="20" y="12" width="46" height="6" rx="3" fill="#ffffff" opacity="0.45" />
              <rect x="20" y="24" width="30" height="5" rx="2.5" fill="#ffffff" opacity="0.25" />
            </g>
          ))}
        </g>
      ))}
      {/* The chat bubble. */}
      <g className="auth-illustration__float">
        <rect x="250" y="150" width="150" height="86" rx="16" fill="#ffffff" />
        <circle cx="274" cy="174" r="11" fill={BRAND.red} />
        <rect x="292" y="166" width="86" height="7" rx="3.5" fill="#051f24" opacity="0.7" />
        <rect x="292" y="178" width="60" height="6" rx="3" fill="#051f24" opacity="0.3" />
        <rect x="264" y="200" width="122" height="22" rx="11" fill={BRAND.blue} opacity="0.18" />
        <rect x="274" y="208" width="70" height="6" rx="3" fill={BRAND.blue} />
      </g>
      {/* The call tile. */}
      <g className="auth-illustration__float auth-illustration__float--late">
        <rect x="300" y="30" width="100" height="96" rx="16" fill="#0fc8ef" />
        <circle cx="350" cy="68" r="18" fill="#ffffff" opacity="0.9" />
        <path d="M322 118a28 20 0 0 1 56 0z" fill="#ffffff" opacity="0.9" />
      </g>
      <g transform="translate(40 268)">
        {[BRAND.yellow, BRAND.red, BRAND.blue, BRAND.green].map((color, index) => (
          <rect key={color} x={index * 34} width="26" height="8" rx="4" fill={color} />
        ))}
      </g>
    </svg>
  );
}

function TeamDrawing() {
  const people = [
    { x: 210, y: 150, r: 54, color: BRAND.blue },
    { x: 95, y: 95, r: 38, color: BRAND.yellow },
    { x: 330, y: 90, r: 34, color: BRAND.red },
    { x: 90, y: 230, r: 32, color: BRAND.green },
    { x: 335, y: 225, r: 40, color: BRAND.yellow },
    { x: 215, y: 285, r: 24, color: BRAND.red },
  ];
  return (
    <svg viewBox="0 0 420 320" width="100%" role="presentation">
      {people.slice(1).map((person) => (
        <line
          key={`${person.x}-${person.y}`}
          x1="210"
          y1="150"
          x2={person.x}
          y2={person.y}
          stroke="#ffffff"
          strokeOpacity="0.18"
          strokeWidth="2"
          strokeDasharray="4 6"
        />
      ))}
      {people.map((person, index) => (
        <g
          key={`${person.x}-${person.y}`}
          className={index === 0 ? undefined : "auth-illustration__float"}
        >
          <circle cx={person.x} cy={person.y} r={person.r + 6} fill="#ffffff" opacity="0.1" />
          <circle cx={person.x} cy={person.y} r={person.r} fill={person.color} />
          <circle
            cx={person.x}
            cy={person.y - person.r * 0.22}
            r={person.r * 0.32}
            fill="#ffffff"
            opacity="0.92"
          />
          <path
            d={`M${person.x - person.r * 0.55} ${person.y + person.r * 0.62}a${person.r * 0.55} ${
              person.r * 0.45
            } 0 0 1 ${person.r * 1.1} 0z`}
            fill="#ffffff"
            opacity="0.92"
          />
        </g>
      ))}
    </svg>
  );
}
