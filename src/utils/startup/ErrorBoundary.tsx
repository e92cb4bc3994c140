import { Component, type ErrorInfo, type ReactNode } from "react";
import { ErrorFallback } from "./ErrorFallback";
import { captureError } from "./sentry";

interface ErrorBoundaryState {
  error: unknown;
  hasError: boolean;
  eventId?: string;
}

/** Catches render errors of the whole client, reports them and offers a way back. */
export class ErrorBoundary extends Component<{ children: ReactNode }, ErrorBoundaryState> {
  state: ErrorBoundaryState = { error: null, hasError: false };

  static getDerivedStateFromError(error: unknown): Partial<ErrorBoundaryState> {
    return { error, hasError: true, eventId: undefined };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    void captureError(error, info.componentStack).then((eventId) => {
      if (eventId && this.state.error === error) this.setState({ eventId });
    });
  }

  reset = () => this.setState({ error: null, hasError: false, eventId: undefined });

  render() {
    if (!this.state.hasError) return this.props.children;
    return (
      <ErrorFallback error={this.state.error} eventId={this.state.eventId} onReset={this.reset} />
    );
  }
}
