// A stand-in for the host's internals object in unit tests. It answers the commands the client
// uses the way the host does for a page in the window "main" (window list, window creation with
// its events, the URL opener's scope, refusals of show and focus) and records every call.
import type { HostEvent, HostInternals } from "../internals";

export interface HostCall {
  command: string;
  args?: Record<string, unknown>;
}

interface Listener {
  id: number;
  event: string;
  callback: number;
}

// The URL opener's scope: web and mail addresses only.
const OPENER_SCOPE = [/^https:\/\//, /^http:\/\//, /^mailto:/];

// The labels the host accepts for a new window.
const VALID_LABEL = /^[a-zA-Z0-9_/:-]{1,128}$/;

// Commands the host refuses to every page, though it knows them.
const NOT_GRANTED = new Set(["plugin:window|show", "plugin:window|set_focus"]);

export class FakeHost {
  readonly calls: HostCall[] = [];
  readonly windows: string[] = ["main"];
  /** Addresses the URL opener handed to the system. */
  readonly opened: string[] = [];
  /** Extra commands to refuse, to play a failing host. */
  readonly refused = new Set<string>();

  private readonly callbacks = new Map<number, (event: HostEvent) => void>();
  private listeners: Listener[] = [];
  private nextId = 1;

  readonly internals: HostInternals = {
    invoke: (command, args) => {
      this.calls.push({ command, args });
      try {
        return Promise.resolve(this.answer(command, args ?? {}));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    transformCallback: (callback) => {
      const id = this.nextId++;
      this.callbacks.set(id, callback);
      return id;
    },
    unregisterCallback: (id) => {
      this.callbacks.delete(id);
    },
  };

  /** The commands sent, without the event plumbing. */
  commands(): string[] {
    return this.calls
      .map((call) => call.command)
      .filter((name) => !name.startsWith("plugin:event|"));
  }

  listening(): string[] {
    return this.listeners.map((listener) => listener.event);
  }

  private answer(command: string, args: Record<string, unknown>): unknown {
    if (NOT_GRANTED.has(command) || this.refused.has(command)) {
      throw new Error(`${command} not allowed`);
    }
    switch (command) {
      case "plugin:window|get_all_windows":
        return [...this.windows];
      case "plugin:webview|create_webview_window":
        return this.createWindow(args.options as Record<string, unknown>);
      case "plugin:opener|open_url":
        return this.openUrl(String(args.url));
      case "plugin:event|listen":
        return this.listen(String(args.event), Number(args.handler));
      case "plugin:event|unlisten":
        this.listeners = this.listeners.filter((listener) => listener.id !== args.eventId);
        return null;
      default:
        throw new Error(`${command} not allowed`);
    }
  }

  private createWindow(options: Record<string, unknown>): null {
    const label = String(options.label);
    const error = !VALID_LABEL.test(label)
      ? `invalid window label "${label}"`
      : this.windows.includes(label)
        ? `a window labelled "${label}" already exists`
        : undefined;
    if (error) {
      this.emit("window-error", { label, error });
      throw new Error(error);
    }
    this.windows.push(label);
    this.emit("window-created", { label });
    return null;
  }

  private openUrl(url: string): null {
    if (!OPENER_SCOPE.some((pattern) => pattern.test(url))) {
      throw new Error(`"${url}" is outside the opener's scope`);
    }
    this.opened.push(url);
    return null;
  }

  private listen(event: string, callback: number): number {
    const id = this.nextId++;
    this.listeners.push({ id, event, callback });
    return id;
  }

  private emit(event: string, payload: unknown) {
    for (const listener of this.listeners.filter((entry) => entry.event === event)) {
      this.callbacks.get(listener.callback)?.({ event, id: listener.id, payload });
    }
  }
}
