// The named selection sets of the catalogue. They are plain text, interpolated into the
// operations, so every operation that uses one asks for exactly the same fields. A set used
// inside another (fileData in taskData, taskData and eventData in notificationData) comes first.

export const fileData = `
  id
  name
  type
  shared
  size
  url
  base64
  duration
  location
  category
  folder {
    id
  }
  author {
    id
    firstname
    lastname
    profileImg
  }
  project {
    id
  }
  privat {
    id
  }
  task {
    id
  }
  createdAt
`;

export const userData = `
  id
  email
  language
  theme
  settings {
    id
    name
    active
  }
  firstname
  lastname
  role
  profileImg
  logged
  login
  createdAt
  deviceId
`;

export const teamData = `
  id
  logo
  url
  name
  storage
  ambientAnswers
  brainMention
  reportsAi
  users {
    id
  }
  invited {
    id
    email
    firstname
    lastname
    profileImg
  }
  createdAt
`;

export const projectData = `
  id
  name
  isPersonal
  logo
  color
  position
  updated
  unread
  lastMessage
  createdAt
  users {
    id
    firstname
    lastname
    profileImg
    email
    isAuth
  }
`;

export const taskData = `
  id
  idCode
  name
  letter
  hasYjsState
  route
  color
  positionSection
  positionDuedate
  positionAsignee
  userPosition
  updated
  unread
  updatedAt
  cover
  description
  lastMessage
  length {
    minutes
    hours
    days
    weeks
  }
  deadline
  parentTask {
    id
    name
  }
  sprint {
    id
  }
  tags {
    id
  }
  priority
  state
  stateProject {
    id
    icon
    value
  }
  files {
    ${fileData}
  }
  users {
    id
    firstname
    lastname
    profileImg
  }
  followers {
    id
    firstname
    lastname
    profileImg
  }
  project {
    id
    name
  }
  completedAt
  recurrentFrequency
  recurrentAmount
  createdAt
  githubLinks {
    id
    type
    githubId
    number
    title
    url
    branch
    state
    metadata
    createdAt
  }
  trackingTimes {
    id
    duration
    startTime
    description
    createdAt
    user {
      id
      firstname
      lastname
      profileImg
    }
  }
  totalTrackedTime
`;

export const trackingTimeData = `
  id
  duration
  startTime
  description
  createdAt
  user {
    id
    firstname
    lastname
    profileImg
  }
`;

export const tagData = `
  id
  name
  color
  isSprint
`;

export const messageData = `
  id
  body
  type
  author {
    id
    firstname
    lastname
    profileImg
  }
  file {
    id
    name
    base64
    duration
    createdAt
    location
    size
    type
  }
  createdAt
  privat {
    id
  }
  project {
    id
    logo
    name
    color
  }
  task {
    id
    logo
    name
    color
  }
  meetingroom {
    id
  }
  entities {
    id
    type
    idMention
    start
    end
    label
  }
  reactions {
    id
    emoji
    user {
      id
      firstname
      lastname
      profileImg
    }
  }
  parent {
    id
    body
    author {
      firstname
      lastname
    }
  }
  replies {
    id
    createdAt
  }
`;

export const reactionData = `
  id
  emoji
  createdAt
  user {
    id
    firstname
    lastname
    profileImg
  }
  message {
    id
  }
`;

export const privatsData = `
  id
  logo
  name
  lastMessage
  inactive
  updated
  unread
  createdAt
  users {
    id
  }
`;

export const meetingroomData = `
  id
  name
  author {
    id
    firstname
  }
  lastMessage
  updated
  unread
  createdAt
  updatedAt
`;

export const videocallData = `
  id
  name
  createdAt
  updatedAt
  finishedAt
  meetingroom {
    id
  }
  project {
    id
  }
  task {
    id
  }
  privat {
    id
  }
  meeting {
    meetingId
    externalMeetingId
    mediaRegion
    mediaPlacement {
      audioHostUrl
      screenDataUrl
      screenSharingUrl
      screenViewingUrl
      signalingUrl
      turnControlUrl
    }
  }
  attendee {
    attendeeId
    joinToken
    externalUserId
  }
  users {
    id
    firstname
    lastname
    profileImg
  }
`;

export const eventData = `
  id
  title
  description
  startDate
  endDate
  type
  recurring
  meet {
    id
  }
  author {
    id
    firstname
    lastname
    profileImg
  }
  usersInvited {
    id
    firstname
    lastname
    profileImg
    email
  }
  usersAccepted {
    id
    firstname
    lastname
    profileImg
    email
  }
  usersRejected {
    id
    firstname
    lastname
    profileImg
    email
  }
  createdAt
  updatedAt
`;

export const docData = `
  id
  title
  emoji
  cover
  shared
  hasYjsState
  description
  folder {
    id
  }
  project {
    id
  }
  updatedAt
`;

export const folderData = `
  id
  type
  name
  upfolder {
    id
  }
  project {
    id
  }
`;

export const notificationData = `
  id
  type
  description
  read
  marked
  author {
    id
    firstname
    lastname
    profileImg
  }
  project {
    id
    name
    logo
    color
    letter
  }
  privat {
    id
  }
  task {
    ${taskData}
  }
  meetingroom {
    id
  }
  file {
    id
    name
  }
  doc {
    id
    title
    folder {
      id
    }
  }
  event {
    ${eventData}
  }
  createdAt
`;
